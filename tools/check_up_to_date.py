#!/usr/bin/env python3
"""A rebuild with nothing changed is skipped, and a change to any kind of
input makes the next build run in full (with the change in its output where
it shows), after which the build is skipped again.

    check_up_to_date.py VESSARO_TOOL APPDIR SAMPLE SCRATCH [VESSARO]

With the program VESSARO, its batch build of the project is checked too:
built once, then skipped with the message in its log.

Works on copies in SCRATCH (removed first): the sample project, and the
program linked beside copies of the resource folders of APPDIR (its own
directory), so templates and packages can change too.
Times are moved forward with utime (no sleeping).
"""

import os
import shutil
import subprocess
import sys

TOOL, APPDIR, SAMPLE, SCRATCH = sys.argv[1:5]
PROGRAM = sys.argv[5] if len(sys.argv) > 5 else None
PROJECT_DIR = os.path.join(SCRATCH, "project")
APP = os.path.join(SCRATCH, "app")
PROJECT = os.path.join(PROJECT_DIR, "SampleLib.Q4RProject")
PAGES = os.path.join(PROJECT_DIR, "HTML", "html")
SKIPPED = "Nothing changed since the last build; the output is up to date."


def path(*parts):
    return os.path.join(PROJECT_DIR, *parts)


def bump(name):
    """Moves the file's (or directory's) time two seconds on."""
    stat = os.stat(name)
    later = stat.st_mtime_ns + 2_000_000_000
    os.utime(name, ns=(later, later))


def write(name, text):
    existed = os.path.exists(name)
    os.makedirs(os.path.dirname(name), exist_ok=True)
    with open(name, "w", encoding="utf-8", newline="") as f:
        f.write(text)
    if existed:
        bump(name)


def replace(name, old, new):
    with open(name, encoding="utf-8", newline="") as f:
        text = f.read()
    if old not in text:
        sys.exit(f"{name} does not hold {old!r}")
    write(name, text.replace(old, new))


def run(command):
    env = dict(os.environ)
    for variable, folder in (("XDG_CONFIG_HOME", "config"), ("XDG_CACHE_HOME", "cache"),
                             ("XDG_DATA_HOME", "data")):
        env[variable] = os.path.join(SCRATCH, folder)
    done = subprocess.run(command, capture_output=True, text=True, env=env, timeout=280)
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)} failed ({done.returncode}):\n{done.stdout}\n{done.stderr}")
    return done.stdout + done.stderr


def build():
    return run([os.path.join(APP, "vessaro-tool"), "build", "run", PROJECT, "--output", "HTML"])


def batch_failures():
    """The batch build: in full once, then skipped with the message logged."""
    failures = []
    if SKIPPED in run([PROGRAM, PROJECT, "-batch"]):
        failures.append("batch: the first batch build was skipped")
    if SKIPPED not in run([PROGRAM, PROJECT, "-batch"]):
        failures.append("batch: a batch build with nothing changed ran again")
    with open(os.path.join(PROJECT_DIR, "SampleLib.log"), encoding="utf-8") as f:
        if SKIPPED not in f.read():
            failures.append("batch: the log of the skipped build lacks the message")
    return failures


def pages_hold(text):
    for name in os.listdir(PAGES):
        if not name.endswith(".htm"):
            continue
        with open(os.path.join(PAGES, name), encoding="utf-8", errors="replace") as f:
            if text in f.read():
                return True
    return False


def remove_page():
    os.remove(os.path.join(PAGES, "IDH_Class_TSmplRectangle.htm"))


UNIT_DOC = ('<!DOCTYPE QSUnitDoc>\n<QSUnitDoc ExplicitSummary="true">\n'
            "<Summary>Shapes as the unit doc tells.</Summary>\n</QSUnitDoc>\n")
CLASSES_UNIT = ("unit Classes;\ninterface\ntype\n  TPersistent = class\n  end;\n"
                "  TComponent = class(TPersistent)\n  end;\nimplementation\nend.\n")

# (what changes, the change, what the next build's output shows of it)
CASES = [
    ("a unit source",
     lambda: replace(path("Source", "SmplShapes.pas"), "TSmplRectangle = class(TSmplShape)",
                     "TSmplRectangle = class(TSmplShape) public procedure Squash;"),
     lambda out: pages_hold("Squash")),
    ("an include file", lambda: bump(path("Inc", "SampleLib.inc")), None),
    ("a unit doc file", lambda: write(path("UnitDocs", "SmplShapes.UnitDoc"), UNIT_DOC), None),
    ("a topic file", lambda: replace(path("SampleLib.topics"), "<P>", "<P>Changed topic text. "),
     lambda out: pages_hold("Changed topic text.")),
    ("a template", lambda: bump(os.path.join(APP, "Templates", "Delphi", "HTML", "Standard.tpl")), None),
    ("the category file", lambda: bump(path("SampleLib.catdoc")), None),
    ("the project file", lambda: bump(PROJECT), None),
    ("a resource package file", lambda: bump(os.path.join(APP, "system", "system.q4x")), None),
    ("a unit that a uses clause now finds", lambda: write(path("Source", "Classes.pas"), CLASSES_UNIT),
     lambda out: "Unable to find ancestor class: TPersistent" not in out),
    ("a deleted output page", remove_page,
     lambda out: os.path.exists(os.path.join(PAGES, "IDH_Class_TSmplRectangle.htm"))),
]


def main():
    shutil.rmtree(SCRATCH, ignore_errors=True)
    shutil.copytree(SAMPLE, PROJECT_DIR)
    # The program beside its copied folders finds them as its own.
    os.makedirs(APP)
    try:
        os.link(TOOL, os.path.join(APP, "vessaro-tool"))
    except OSError:
        shutil.copy2(TOOL, os.path.join(APP, "vessaro-tool"))
    for folder in ("system", "addins", "schemas", "Templates", "Defaults"):
        if os.path.isdir(os.path.join(APPDIR, folder)):
            shutil.copytree(os.path.join(APPDIR, folder), os.path.join(APP, folder))
    if SKIPPED in build():
        sys.exit("the first build was skipped")
    failures = []
    if SKIPPED not in build():
        failures.append("a build with nothing changed ran again")
    for name, change, shows in CASES:
        change()
        out = build()
        if SKIPPED in out:
            failures.append(f"{name}: the build after the change was skipped")
        elif shows and not shows(out):
            failures.append(f"{name}: the output does not show the change")
        if SKIPPED not in build():
            failures.append(f"{name}: the build after the full one ran again")
    if PROGRAM:
        failures += batch_failures()
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
