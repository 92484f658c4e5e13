#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# check_signing.sh FILE...: the signing step (scripts/windows.d/sign) with a
# throwaway certificate made here, for each way of giving it: every FILE (the
# exe, the installer, the MSI) comes out with a signature that osslsigncode
# verify accepts, the password shows in no output, signing twice gives the
# same bytes; without a certificate nothing changes, and a wrong password
# fails the step and leaves the file as it was.
set -euo pipefail
sign="$(dirname "$0")/../../scripts/windows.d/sign"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
# The build's own certificate, if it was given one, is not the test's. The
# files may come signed with it: they are signed afresh here.
unset TEMPERAMENT_SIGN_PKCS12 TEMPERAMENT_SIGN_CERT TEMPERAMENT_SIGN_KEY \
    TEMPERAMENT_SIGN_PASSWORD TEMPERAMENT_SIGN_TIMESTAMP

password='throwaway-Пароль-1'
(
    cd "$work"
    openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -subj "/CN=Temperament test signer" \
        -addext extendedKeyUsage=codeSigning -keyout encrypted.pem -out cert.pem \
        -passout "pass:$password" 2>/dev/null
    openssl pkey -in encrypted.pem -passin "pass:$password" -out plain.pem
    openssl pkcs12 -export -inkey plain.pem -in cert.pem -passout "pass:$password" -out id.p12
)
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1700000000}

# name | environment given to the signing step
cases=(
    "a PKCS#12 file with its password|TEMPERAMENT_SIGN_PKCS12=$work/id.p12 TEMPERAMENT_SIGN_PASSWORD=$password"
    "a certificate and a plain key|TEMPERAMENT_SIGN_CERT=$work/cert.pem TEMPERAMENT_SIGN_KEY=$work/plain.pem"
    "a certificate and a key with its password|TEMPERAMENT_SIGN_CERT=$work/cert.pem TEMPERAMENT_SIGN_KEY=$work/encrypted.pem TEMPERAMENT_SIGN_PASSWORD=$password"
)

for file in "$@"; do
    name=$(basename "$file")
    cp "$file" "$work/$name"
    "$sign" "$work/$name" >"$work/log" 2>&1 || fail "without a certificate, signing $name failed"
    cmp -s "$file" "$work/$name" || fail "without a certificate, $name was changed"
    if TEMPERAMENT_SIGN_PKCS12=$work/id.p12 TEMPERAMENT_SIGN_PASSWORD=wrong \
        "$sign" "$work/$name" >"$work/log" 2>&1; then
        fail "signing $name with a wrong password did not fail"
    fi
    cmp -s "$file" "$work/$name" || fail "signing $name with a wrong password changed it"
    for case in "${cases[@]}"; do
        what=${case%%|*}
        IFS=' ' read -r -a given <<<"${case#*|}"
        for round in 1 2; do
            cp "$file" "$work/$round-$name"
            env "${given[@]}" "$sign" "$work/$round-$name" >"$work/log" 2>&1 ||
                fail "signing $name with $what: $(cat "$work/log")"
            ! grep -q "throwaway" "$work/log" || fail "signing $name with $what shows the password"
        done
        osslsigncode verify -CAfile "$work/cert.pem" -in "$work/1-$name" >"$work/verify" 2>&1 ||
            fail "osslsigncode verify refuses $name signed with $what: $(cat "$work/verify")"
        grep -q "Temperament test signer" "$work/verify" ||
            fail "$name signed with $what does not name the test signer"
        cmp -s "$work/1-$name" "$work/2-$name" ||
            fail "$name signed twice with $what gives different bytes"
        echo "ok: $name, signed with $what"
    done
done
echo passed
