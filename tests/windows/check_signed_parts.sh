#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# check_signed_parts.sh MAKENSIS ARGS...: an installer made where the build
# signs (a throwaway certificate made here) carries its parts signed too: the
# uninstaller and every plug-in that it unpacks and runs, each with a
# signature that osslsigncode verify accepts. The command is the build's own
# makensis command, written to a folder of the test's.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
unset TEMPERAMENT_SIGN_PKCS12 TEMPERAMENT_SIGN_CERT TEMPERAMENT_SIGN_KEY \
    TEMPERAMENT_SIGN_PASSWORD TEMPERAMENT_SIGN_TIMESTAMP
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1700000000}

openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -subj "/CN=Temperament test signer" \
    -addext extendedKeyUsage=codeSigning -nodes -keyout "$work/key.pem" -out "$work/cert.pem" \
    2>/dev/null

command=()
for arg in "$@"; do
    case $arg in
        -DOUTFILE=*) arg=-DOUTFILE=$work/installer.exe ;;
        -DSIGNED_PLUGINS=*) arg=-DSIGNED_PLUGINS=$work/plugins ;;
    esac
    command+=("$arg")
done
printf '%s\n' "${command[@]}" | grep -q '^-DSIGN=' || fail "the build's makensis command does not sign"
TEMPERAMENT_SIGN_CERT=$work/cert.pem TEMPERAMENT_SIGN_KEY=$work/key.pem "${command[@]}" \
    >"$work/log" 2>&1 || fail "makensis with a certificate: $(tail -20 "$work/log")"

7zz x -y -o"$work/packed" "$work/installer.exe" >/dev/null
parts=("$work/packed/Uninstall.exe.new" "$work/packed/\$PLUGINSDIR/"*.dll)
[ ${#parts[@]} -ge 3 ] || fail "the installer holds no plug-ins: $(ls -R "$work/packed")"
for part in "${parts[@]}"; do
    osslsigncode verify -CAfile "$work/cert.pem" -in "$part" >"$work/verify" 2>&1 ||
        fail "$(basename "$part") in the installer is not signed: $(tail -3 "$work/verify")"
    echo "ok: $(basename "$part") signed"
done
echo passed
