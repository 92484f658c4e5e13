#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""check_installers.py INSTALLER MSI TITLE VERSION -- MAKENSIS ARGS...: what the installers say, read from them.

The NSIS installer's script as makensis expands it (the same arguments as the
build, with -SAFEPPO): Russian alone, the pages a teacher meets and no
others, three-line titles, a name in the case the wizard's sentences want, no
licence, no English uninstall shortcut, no branding, DPI-aware, and the size
in the uninstall entry. The installer and its uninstaller: the version
resource and the manifest. The MSI: its tables, as msiinfo reads them.
"""

import re
import struct
import subprocess
import sys
import tempfile
import os

failures = []
# Who gives the program out, as the build names it (the command line).
PUBLISHER = None


def check(ok, what):
    if not ok:
        failures.append(what)


# -- the NSIS script ------------------------------------------------------

def script_checks(title, version):
    # NSIS writes a quote inside a string as $\".
    quoted = f'$\\"{title}$\\"'
    name = f"программы {quoted}"
    shortcut = f'CreateShortcut "$SMPROGRAMS\\{title}.lnk" "$INSTDIR\\temperament.exe"'
    # MUI's title control: 28 dialog units high for two lines, 38 for three.
    three_lines = '120u 10u 195u 38u "{}"'
    return [
        # (what, pattern that must match, pattern that must not)
        ("the one language is Russian",
         r'^LoadLanguageFile ".*[\\/]Russian\.nlf"$', r'^LoadLanguageFile ".*(?<![\\/]Russian)\.nlf"$'),
        ("the name reads in the genitive, as after «Установка» and «мастер установки»",
         rf'^Name "{re.escape(name)}"$', None),
        ("the Welcome title has three lines",
         re.escape(three_lines.format(f"Мастер установки программы {quoted}")), None),
        ("the Welcome text names the program in the accusative, with its version",
         re.escape(f"Мастер установит на этот компьютер программу {quoted}, версию {version}."),
         None),
        ("the Finish title has three lines",
         re.escape(three_lines.format(f"Программа {quoted} установлена")), None),
        ("the directory page's text is our own, not «Программа установит программы…»",
         r'^DirText "Мастер установит программу в эту папку\.', None),
        ("the uninstaller's one-line header leaves the name to the line below",
         r'^SendMessage \$mui\.Header\.Text 0x000C 0 "STR:Удаление программы"$', None),
        ("the uninstaller's text is our own, not «Программа программы… будет удалена»",
         rf'^UninstallText "Программа {re.escape(quoted)} будет удалена', None),
        ("the Finish page offers to start the program in words of our own",
         r'^nsDialogs::CreateControl BUTTON .* "&Запустить программу"$', None),
        ("the pages: Welcome, folder, progress, Finish; uninstalling: confirm, progress",
         None, r"^PageEx (license|components|startmenu)\b|^LicenseData"),
        ("no installer-maker's branding line", r'^BrandingText " "$', None),
        ("one Start-menu shortcut, named as the windows are, and no «Uninstall.lnk»",
         "^" + re.escape(shortcut) + "$", r"^CreateShortcut .*Uninstall"),
        ("DPI-aware", r"^ManifestDPIAware true$", None),
        ("Windows 10 and 11", r"^ManifestSupportedOS Win10$", None),
        ("no elevation asked: the rights it runs with choose who it installs for",
         r"^RequestExecutionLevel user$", None),
        ("the uninstall entry tells its size", r'^WriteRegDWORD SHCTX ".*" "EstimatedSize"', None),
        ("the uninstall entry has no Change or Repair",
         r'^WriteRegDWORD SHCTX ".*" "NoModify" 1$', None),
        ("nothing is kept under the vendor's name: the uninstall entry holds the folder",
         None, r'^WriteReg\w+ \w+ "Software\\[^M]'),
        ("an earlier copy is written over, never uninstalled first", None, r"ExecWait"),
        ("the program and its uninstaller are written beside the old ones, then put in "
         "their place in one step", r"kernel32::MoveFileExW",
         r'^(File "/oname=temperament\.exe"|WriteUninstaller ".*\\Uninstall\.exe")'),
        ("the licence, the libraries' notices and where their sources are lie beside the "
         "program", "".join(rf'^File "[^"]*[\\/]{name}\.txt"$\n' for name in ("COPYING", "NOTICES", "SOURCE")),
         None),
        ("a copy that the MSI installed is looked for by its upgrade code",
         r"msi::MsiEnumRelatedProductsW\(w \"\{[0-9A-F-]{36}\}\"", None),
    ]


def check_script(makensis, title, version):
    expanded = subprocess.run([makensis[0], "-SAFEPPO", *makensis[1:]], capture_output=True, text=True,
                              check=True).stdout
    for what, wanted, unwanted in script_checks(title, version):
        if wanted:
            check(re.search(wanted, expanded, re.MULTILINE), f"installer script: {what}")
        if unwanted:
            found = re.search(unwanted, expanded, re.MULTILINE)
            check(not found, f"installer script: {what} (found {found and found.group(0)!r})")


# -- resources of a Windows program ------------------------------------------

def resources(program):
    """{(type, name): data} of a Windows program, as windres reads them out."""
    with tempfile.TemporaryDirectory() as folder:
        res = os.path.join(folder, "out.res")
        subprocess.run(["x86_64-w64-mingw32-windres", "-i", program, "-O", "res", "-o", res],
                       check=True)
        blob = open(res, "rb").read()
    found, at = {}, 0

    def ident(at):
        if blob[at:at + 2] == b"\xff\xff":
            return struct.unpack_from("<H", blob, at + 2)[0], at + 4
        end = blob.index(b"\0\0", at)
        while (end - at) % 2:
            end = blob.index(b"\0\0", end + 1)
        return blob[at:end].decode("utf-16-le"), end + 2

    while at + 8 <= len(blob):
        size, header = struct.unpack_from("<II", blob, at)
        kind, after = ident(at + 8)
        name, _ = ident(after)
        found[(kind, name)] = blob[at + header:at + header + size]
        at += header + size + (-(header + size) % 4)
    return found


RT_VERSION, RT_MANIFEST = 16, 24


def version_strings(data):
    text = data.decode("utf-16-le", errors="replace")
    keys = ("CompanyName", "FileDescription", "FileVersion", "LegalCopyright",
            "OriginalFilename", "ProductName", "ProductVersion")
    return {key: m.group(1) for key in keys
            if (m := re.search(key + "\0+([^\0]*)", text))}


def check_program(label, program, title, version, original):
    found = resources(program)
    strings = version_strings(next((d for (k, _), d in found.items() if k == RT_VERSION), b""))
    wanted = {"ProductName": title, "FileVersion": version, "ProductVersion": version,
              "OriginalFilename": original, "CompanyName": PUBLISHER}
    for key, value in wanted.items():
        check(strings.get(key) == value, f"{label}: version {key} is {strings.get(key)!r}, "
              f"not {value!r}")
    for key in ("FileDescription", "LegalCopyright"):
        check(strings.get(key), f"{label}: version resource has no {key}")
    manifest = next((d for (k, _), d in found.items() if k == RT_MANIFEST), b"").decode(
        "utf-8", errors="replace")
    for what, pattern in (
            ("runs as invoked", r'<requestedExecutionLevel level="asInvoker"'),
            ("Windows 10 and 11", r'<supportedOS Id="\{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a\}"'),
            ("DPI-aware", r"<dpiAware\b[^>]*>true</dpiAware>"),
            ("per-monitor DPI-aware", r"<dpiAwareness\b[^>]*>PerMonitorV2")):
        check(re.search(pattern, manifest), f"{label}: the manifest is not {what}")


def check_uninstaller(installer, title, version):
    with tempfile.TemporaryDirectory() as folder:
        # Written beside the old one, then put in its place.
        subprocess.run(["7zz", "e", "-y", f"-o{folder}", installer, "Uninstall.exe.new"],
                       check=True, stdout=subprocess.DEVNULL)
        check_program("uninstaller", os.path.join(folder, "Uninstall.exe.new"), title, version,
                      os.path.basename(installer))


# -- the MSI -----------------------------------------------------------------

def table(msi, name):
    """The rows of an MSI table as lists of strings, as msiinfo exports them."""
    text = subprocess.run(["msiinfo", "export", msi, name], capture_output=True, text=True,
                          check=True).stdout
    return [line.split("\t") for line in text.splitlines()[3:] if line]


# An XML entity or character reference, as the package's description writes a quote.
ENTITY = re.compile(r"&(?:[A-Za-z]\w*|#[0-9]+|#x[0-9A-Fa-f]+);")


def check_msi_texts(msi):
    """Every text of every table reads as Windows Installer shows it: no entity of the XML
    the package was described in is left in one."""
    names = subprocess.run(["msiinfo", "tables", msi], capture_output=True, text=True,
                           check=True).stdout.split()
    for name in names:
        if name.startswith("_"):
            continue
        for row in table(msi, name):
            for cell in row:
                found = ENTITY.search(cell)
                check(not found, f"MSI: table {name} holds {found and found.group(0)!r} "
                      f"in {cell!r}")


def check_msi(msi, title, version):
    properties = dict((row + [""])[:2] for row in table(msi, "Property"))
    for key, value in (("ProductName", title), ("ProductVersion", version),
                       ("Manufacturer", PUBLISHER), ("ALLUSERS", "1"),
                       ("ProductLanguage", "1049"), ("ARPPRODUCTICON", "temperament.ico"),
                       ("ARPNOMODIFY", "1"), ("ARPNOREPAIR", "1"),
                       ("UpgradeCode", "{5B0C3A8E-7C41-4E0B-9E5A-2F6D8C1B4A73}")):
        check(properties.get(key) == value,
              f"MSI: property {key} is {properties.get(key)!r}, not {value!r}")
    icons = [row[0] for row in table(msi, "Icon")]
    check(icons == ["temperament.ico"], f"MSI: the icon table holds {icons}")
    shortcuts = table(msi, "Shortcut")
    check(len(shortcuts) == 1 and shortcuts[0][1] == "ProgramMenuFolder"
          and shortcuts[0][2].split("|")[-1] == title
          and shortcuts[0][4] == "[INSTALLDIR]temperament.exe",
          f"MSI: the shortcuts are {shortcuts}, not one in the Start menu named as the "
          "windows are, to the program itself")
    files = sorted((row[0], row[2]) for row in table(msi, "File"))
    wanted = [(name, name) for name in ("COPYING.txt", "NOTICES.txt", "SOURCE.txt",
                                        "temperament.exe")]
    check(files == wanted, f"MSI: the files are {files}, not {wanted}")
    directories = {row[0]: row for row in table(msi, "Directory")}
    check(directories.get("INSTALLDIR", [None, None])[1] == "ProgramFiles64Folder",
          "MSI: the program does not go into the 64-bit Program Files")
    # A newer version replaces an older one; an older one refuses to go over a newer.
    upgrades = table(msi, "Upgrade")
    check(any(row[2] == version and row[6] == "WIX_UPGRADE_DETECTED" for row in upgrades)
          and any(row[1] == version and row[6] == "WIX_DOWNGRADE_DETECTED" for row in upgrades),
          f"MSI: the upgrade table is {upgrades}")
    sequence = [row[0] for row in sorted(table(msi, "InstallExecuteSequence"),
                                         key=lambda row: int(row[2]))]
    check("RemoveExistingProducts" in sequence, "MSI: an older version is not removed")
    summary = subprocess.run(["msiinfo", "suminfo", msi], capture_output=True, text=True,
                             check=True).stdout
    check("Template: x64;1049" in summary, "MSI: the package is not for x64 in Russian")
    conditions = [row[1] for row in table(msi, "LaunchCondition")]
    check(f'Уже установлена более новая версия программы "[ProductName]".' in conditions,
          f"MSI: the message against a downgrade is not among {conditions}")
    check_msi_texts(msi)


def main():
    global PUBLISHER
    installer, msi, title, version, PUBLISHER, separator, *makensis = sys.argv[1:]
    assert separator == "--"
    check_script(makensis, title, version)
    check_program("installer", installer, title, version, os.path.basename(installer))
    check_uninstaller(installer, title, version)
    check_msi(msi, title, version)
    if failures:
        print("FAILED:\n  " + "\n  ".join(failures), file=sys.stderr)
        sys.exit(1)
    print("passed")


if __name__ == "__main__":
    main()
