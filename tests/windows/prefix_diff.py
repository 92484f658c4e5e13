# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a Windows program leaves in a Wine prefix: the files under the prefix
(names, sizes, times) and the registry hives (keys and values, without the
times Wine stamps on keys), read before and after, and the difference with
the program's own name put as PROGRAM, so that two programs' differences
compare. Shared by the tests that a session, an install or an uninstall
leaves nothing behind.
"""

import os
import re

import _desktop_path  # noqa: F401
from desktop import Desktop
from failure import poll
from wine import read_registry

HIVES = ("system.reg", "user.reg", "userdef.reg")


def snapshot(prefix):
    files = {}
    for folder, dirs, names in os.walk(prefix):
        relative = os.path.relpath(folder, prefix)
        if relative.split(os.sep)[0] == "dosdevices":  # links to the Linux drives
            dirs.clear()
            continue
        for name in dirs:
            files[os.path.join(relative, name) + "/"] = None
        for name in names:
            if relative == "." and name in HIVES:
                continue
            info = os.lstat(os.path.join(folder, name))
            files[os.path.join(relative, name)] = (info.st_size, info.st_mtime_ns)
    registry = {hive: read_registry(os.path.join(prefix, hive)) for hive in HIVES}
    return files, registry


def changes(before, after, program_name):
    """What changed, with the program's own name put as PROGRAM, so that
    the two programs' changes compare."""
    def plain(text):
        return re.sub(re.escape(program_name), "PROGRAM", text, flags=re.IGNORECASE)

    (files_a, reg_a), (files_b, reg_b) = before, after
    found = set()
    for path in files_a.keys() | files_b.keys():
        if files_a.get(path, "gone") != files_b.get(path, "gone"):
            kind = "new" if path not in files_a else "removed" if path not in files_b else "changed"
            found.add(f"file {kind}: {plain(path)}")
    for hive in HIVES:
        keys_a, keys_b = reg_a[hive], reg_b[hive]
        for key in keys_a.keys() | keys_b.keys():
            if key not in keys_a:
                found.add(f"{hive}: new key [{plain(key)}]")
            for value in keys_b.get(key, set()) - keys_a.get(key, set()):
                name = value.partition("=")[0]
                found.add(f"{hive}: [{plain(key)}] value {plain(name)} set")
            for value in keys_a.get(key, set()) - keys_b.get(key, set()):
                name = value.partition("=")[0]
                if not any(v.partition("=")[0] == name for v in keys_b.get(key, set())):
                    found.add(f"{hive}: [{plain(key)}] value {plain(name)} removed")
            if key not in keys_b:
                found.add(f"{hive}: key removed [{plain(key)}]")
    return found


def session_changes(binary, drive):
    name = os.path.basename(binary)
    with Desktop(f"nothing-stored-{name}") as desktop:
        wine = desktop.platform
        before = snapshot(wine.prefix)
        program = desktop.launch(binary)
        drive(desktop, program)
        program.wait_exit(f"after the session of {name}")
        wine.settle()
        return changes(before, snapshot(wine.prefix), name)


def close_reference(desktop, program):
    def window():
        return desktop.x("xdotool", "search", "--onlyvisible", "--class",
                         r"^reference_window\.exe$").split()

    found = poll(window, lambda: "the reference window did not come up")
    desktop.x("wmctrl", "-i", "-c", hex(int(found[0])), check=True)
