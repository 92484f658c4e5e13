# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The one entry of every desktop test script: its command line, its desktop, its verdict.

A script hands main() its test and the command-line arguments of its own;
main() reads those with the ones every script takes (--binary, the program
under test; --wm, the window manager; --artifacts, where screenshots go),
starts a Desktop, runs the test on it and tells "passed", or the Failure
and exit status 1.
"""

import argparse
import os
import signal
import sys

from desktop import WINDOW_MANAGERS, Desktop
from failure import Failure, Missing

# CTest's skip (SKIP_RETURN_CODE): a test that lacks a tool says which, and ends so.
SKIPPED = 77


def option(*flags, **settings):
    """A command-line argument of the script's own, as argparse's add_argument takes it."""
    return flags, settings


def run_cases(cases, what_failed):
    """Runs each case of cases, (name, run) pairs, in turn, telling "NAME: passed" or
    "NAME: FAILED: …" as it ends: a case that fails does not stop the rest. Then fails
    with what_failed and the names of every case that failed, if any did."""
    failed = []
    for name, run in cases:
        try:
            run()
        except Failure as failure:
            failed.append(name)
            print(f"{name}: FAILED: {failure}", file=sys.stderr, flush=True)
        else:
            print(f"{name}: passed", flush=True)
    if failed:
        raise Failure(f"{what_failed}: {', '.join(failed)}")


def run_test(body):
    """Runs body() and turns a Failure into a plain message and exit status 1. A
    missing tool ends it as skipped, unless TEMPERAMENT_SKIP_NOTHING is set, as
    ./test sets it once it has installed every tool: there it is a failure."""
    def stopped(signum, frame):
        raise Failure(f"the test was stopped from outside (signal {signum})")

    # A test stopped from outside still takes down what it started.
    signal.signal(signal.SIGTERM, stopped)
    signal.signal(signal.SIGINT, stopped)
    try:
        body()
    except Missing as missing:
        if not os.environ.get("TEMPERAMENT_SKIP_NOTHING"):
            print(f"SKIP: {missing}", file=sys.stderr)
            sys.exit(SKIPPED)
        print(f"FAILED: {missing}", file=sys.stderr)
        sys.exit(1)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
    print("passed")


def main(test, *options, desktop=lambda args: {}):
    """Runs test(desktop, args) on a Desktop made with the keywords that desktop(args)
    gives (its name by default the script's own). With desktop=None the test makes
    its own desktops and is called as test(args)."""
    script = sys.modules["__main__"]
    parser = argparse.ArgumentParser(description=(script.__doc__ or "").partition("\n")[0])
    parser.add_argument("--binary", required=True, help="the program under test")
    parser.add_argument("--wm", choices=sorted(WINDOW_MANAGERS), default="openbox",
                        help="the window manager to run the test under")
    parser.add_argument("--artifacts", help="the folder that keeps the screenshots")
    for flags, settings in options:
        parser.add_argument(*flags, **settings)
    args = parser.parse_args()
    name = os.path.basename(script.__file__).removeprefix("test_").removesuffix(".py")

    def body():
        if desktop is None:
            return test(args)
        settings = dict(name=name.replace("_", "-"), wm=args.wm, artifacts=args.artifacts)
        with Desktop(**{**settings, **desktop(args)}) as screen:
            test(screen, args)

    run_test(body)
