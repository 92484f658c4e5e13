#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""check_identity.py [--windows TOOLCHAIN] SOURCE_DIR SCRATCH_DIR HOLDER NAME=VALUE...: a build
given another identity keeps nothing of this one.

The program is configured again with another publisher, home page, contact,
AppStream id and maintainer, as a distributor or a school would give them
(cmake -D...), built, installed and packaged as .deb and .rpm. Then no file
of what a user gets (the installed tree, each package's control data and
contents, compressed files opened) may hold one of this build's values,
NAME=VALUE as CMake has them; and each new value must stand where it
belongs, so that a build that lost them all would not pass. The copyright
holder, HOLDER, stays whoever builds: the GPL asks that the notices stay.

With --windows, the build is the Windows one, cross-built with the CMake
TOOLCHAIN file, and what is searched is the exe, the NSIS installer (its
script as makensis expands it, its resources and the files it carries) and
every table of the MSI.
"""

import gzip
import os
import shutil
import subprocess
import sys

# Another identity, with the characters a real one may bring: Cyrillic, a
# number sign, quotes, an ampersand.
OTHER = {
    "TEMPERAMENT_PUBLISHER": 'Школа № 5 & "Радуга"',
    "TEMPERAMENT_PUBLISHER_RU": 'школа № 5 "Радуга"',
    "TEMPERAMENT_HOMEPAGE": "https://psy.school5.example.net/temperament/",
    "TEMPERAMENT_CONTACT": "psy@school5.example.net",
    "TEMPERAMENT_APPSTREAM_ID": "net.example.school5.Temperament",
    "TEMPERAMENT_MAINTAINER": "Школа № 5 <it@school5.example.net>",
}
# Where each new value must show, as (file of the installed tree, text).
EXPECTED = [
    ("usr/bin/temperament", "psy.school5.example.net/temperament"),
    ("usr/bin/temperament", "psy@school5.example.net"),
    ("usr/bin/temperament", 'школа № 5 "Радуга"'),
    ("usr/share/metainfo/net.example.school5.Temperament.metainfo.xml",
     "<id>net.example.school5.Temperament</id>"),
    ("usr/share/metainfo/net.example.school5.Temperament.metainfo.xml",
     ">Школа № 5 &amp; &quot;Радуга&quot;</"),
    ("usr/share/man/man1/temperament.1.gz", "psy@school5.example.net"),
    ("usr/share/man/ru/man1/temperament.1.gz", "psy@school5.example.net"),
    ("usr/share/doc/temperament/copyright",
     "Upstream-Contact: Школа № 5 <it@school5.example.net>"),
    ("usr/share/doc/temperament/changelog.gz", " -- Школа № 5 <it@school5.example.net>  "),
]

failures = []


def run(*command, **options):
    result = subprocess.run(command, capture_output=True, **options)
    if result.returncode != 0:
        sys.exit(f"FAIL: {' '.join(command)} ended with status {result.returncode}:\n"
                 f"{result.stdout.decode(errors='replace')}{result.stderr.decode(errors='replace')}")
    return result.stdout


def readable(path):
    """A file's bytes, opened where it is compressed."""
    with open(path, "rb") as f:
        data = f.read()
    return gzip.decompress(data) if path.endswith(".gz") else data


def forms(value):
    """The value as a file may hold it: UTF-8, UTF-16 (Qt's string literals),
    XML-escaped (the designs and the metainfo)."""
    escaped = (value.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
               .replace('"', "&quot;"))
    found = {value.encode(), value.encode("utf-16-le"), escaped.encode()}
    return found


def search(label, data, old, holder):
    for form in forms(holder):
        data = data.replace(form, b"")
    for name, value in old.items():
        if any(form in data for form in forms(value)):
            failures.append(f"{label} still holds {name} of this build: {value!r}")


def search_tree(label, root, old, holder):
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root)
            search(f"{label} {relative} (its name)", relative.encode(), old, holder)
            if not os.path.islink(path):
                search(f"{label} {relative}", readable(path), old, holder)


def old_values(pairs):
    old = dict(pair.split("=", 1) for pair in pairs)
    # Every value is one this build was given: the name and the address of
    # the maintainer, the home page as the About box shows it, each apart.
    maintainer = old.pop("TEMPERAMENT_MAINTAINER")
    name, _, address = maintainer.rstrip(">").partition(" <")
    old.update(MAINTAINER_NAME=name, MAINTAINER_ADDRESS=address)
    homepage = old.pop("TEMPERAMENT_HOMEPAGE")
    old["HOMEPAGE_HOST"] = homepage.split("://", 1)[-1].split("/", 1)[0]
    return old


def report(old):
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        sys.exit(1)
    print("no value of this build's identity in the other build's artefacts:")
    for name, value in old.items():
        print(f"  {name} {value!r}")


def main(source, scratch, holder, *pairs):
    old = old_values(pairs)
    shutil.rmtree(scratch, ignore_errors=True)
    build = os.path.join(scratch, "build")
    root = os.path.join(scratch, "root")
    packages = os.path.join(scratch, "packages")
    run("cmake", "-S", source, "-B", build, "-DBUILD_TESTING=OFF",
        "-DCMAKE_BUILD_TYPE=RelWithDebInfo", *(f"-D{k}={v}" for k, v in OTHER.items()))
    run("cmake", "--build", build, "--parallel", "4")
    run("cmake", "--install", build, "--prefix", "/usr", env=dict(os.environ, DESTDIR=root))
    run("cpack", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", packages,
        "-G", "DEB;RPM")

    for relative, text in EXPECTED:
        path = os.path.join(root, relative)
        if not os.path.exists(path):
            failures.append(f"the install lacks {relative}")
        elif text.encode() not in readable(path):
            failures.append(f"{relative} does not hold the new {text!r}")
    search_tree("the install:", root, old, holder)

    found = [name for name in os.listdir(packages) if name.endswith((".deb", ".rpm"))]
    if sorted(name.rsplit(".", 1)[1] for name in found) != ["deb", "rpm"]:
        sys.exit(f"FAIL: cpack made {found}, not one .deb and one .rpm")
    for name in found:
        package = os.path.join(packages, name)
        unpacked = os.path.join(scratch, name + ".contents")
        os.makedirs(unpacked)
        if name.endswith(".deb"):
            control = run("dpkg-deb", "--info", package)
            run("dpkg-deb", "--extract", package, unpacked)
            wanted = ["Maintainer: Школа № 5 <it@school5.example.net>",
                      "Homepage: https://psy.school5.example.net/temperament/"]
        else:
            control = run("rpm", "-qp", "--xml", package) + run(
                "rpm", "-qp", "--changelog", package)
            archive = run("rpm2archive", "-", input=open(package, "rb").read())
            run("tar", "-xz", "-C", unpacked, input=archive)
            control += run("rpm", "-qp", "--qf", "Vendor: %{VENDOR}\nURL: %{URL}\n"
                           "Packager: %{PACKAGER}\n", package)
            wanted = ['Vendor: Школа № 5 & "Радуга"',
                      "URL: https://psy.school5.example.net/temperament/",
                      "Packager: Школа № 5 <it@school5.example.net>"]
        for text in wanted:
            if text.encode() not in control:
                failures.append(f"{name}'s control data lack {text!r}")
        search(f"{name}'s control data", control, old, holder)
        search_tree(f"{name}:", unpacked, old, holder)

    report(old)


def cache_list(build, name):
    """An internal list of the build's CMake cache."""
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith(name + ":"):
                return line.rstrip("\n").split("=", 1)[1].split(";")
    sys.exit(f"FAIL: the Windows build's cache has no {name}")


def main_windows(toolchain, source, scratch, holder, *pairs):
    old = old_values(pairs)
    shutil.rmtree(scratch, ignore_errors=True)
    build = os.path.join(scratch, "build")
    run("cmake", "-S", source, "-B", build, "-G", "Ninja", f"-DCMAKE_TOOLCHAIN_FILE={toolchain}",
        "-DBUILD_TESTING=OFF", "-DCMAKE_BUILD_TYPE=Release",
        *(f"-D{k}={v}" for k, v in OTHER.items()))
    run("cmake", "--build", build, "--parallel", "4", "--target", "temperament_installers")
    exe = os.path.join(build, "temperament.exe")
    installer, = (os.path.join(build, n) for n in os.listdir(build) if n.endswith("-win64.exe"))
    msi, = (os.path.join(build, n) for n in os.listdir(build) if n.endswith("-win64.msi"))

    makensis = cache_list(build, "TEMPERAMENT_MAKENSIS")
    script = run(makensis[0], "-SAFEPPO", *makensis[1:])
    carried = os.path.join(scratch, "installer")
    run("7zz", "x", "-y", f"-o{carried}", installer)
    tables = b""
    for table in run("msiinfo", "tables", msi).decode().split():
        tables += run("msiinfo", "export", msi, table) if not table.startswith("_") else b""
    tables += run("msiinfo", "suminfo", msi)
    texts = {"the exe": readable(exe), "the installer": readable(installer),
             "the installer's script": script, "the MSI's tables": tables}

    for label, text in (
            ("the exe", "psy.school5.example.net/temperament".encode()),
            ("the exe", 'Школа № 5 & "Радуга"'.encode("utf-16-le")),
            ("the installer", 'Школа № 5 & "Радуга"'.encode("utf-16-le")),
            ("the installer's script", b"https://psy.school5.example.net/temperament/"),
            ("the MSI's tables", 'Manufacturer\tШкола № 5 & "Радуга"'.encode()),
            ("the MSI's tables", b"ARPCONTACT\tpsy@school5.example.net")):
        if text not in texts[label]:
            failures.append(f"{label} does not hold the new {text!r}")
    for label, data in texts.items():
        search(label, data, old, holder)
    search_tree("the installer's files:", carried, old, holder)
    report(old)


if __name__ == "__main__":
    if len(sys.argv) > 2 and sys.argv[1] == "--windows":
        main_windows(*sys.argv[2:])
    elif len(sys.argv) >= 4:
        main(*sys.argv[1:])
    else:
        sys.exit(__doc__.partition("\n")[0])
