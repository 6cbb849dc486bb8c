#!/usr/bin/env python3
"""`project new` over a library in several folders: each `--sources` is a
source directory, `--recursive` adds every sub-folder that holds units or
include files, an argument it cannot honour is an error, and the project
builds every unit, a shared include file found from each folder.

    check_project_new_folders.py VESSARO_TOOL APPDIR SCRATCH
"""

import glob
import os
import re
import shutil
import subprocess
import sys

from check_environment import private_environment

TOOL, APPDIR, SCRATCH = sys.argv[1:4]
LIBRARY = os.path.join(SCRATCH, "library")
failures = []

# Two named folders, units below them, a folder of include files only and
# one of neither.
UNITS = {
    "core/CoreUnit.pas": "CoreWords",
    "core/sub/SubUnit.pas": "SubWords",
    "core/sub/deep/DeepUnit.pas": "DeepWords",
    "extra/ExtraUnit.pas": "ExtraWords",
}
SHARED_INC = "core/inc/Shared.inc"


def fail(text):
    failures.append(text)
    print("FAIL: " + text)


def run(command):
    return subprocess.run(command, env=private_environment(SCRATCH), capture_output=True, text=True, timeout=240)


def make_library():
    shutil.rmtree(SCRATCH, ignore_errors=True)
    for path, words in UNITS.items():
        name = os.path.splitext(os.path.basename(path))[0]
        os.makedirs(os.path.join(LIBRARY, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(LIBRARY, path), "w") as f:
            f.write("unit %s;\n\n{$I Shared.inc}\n\ninterface\n\ntype\n"
                    "  {** A class described as %s. }\n  T%s = class\n  public\n"
                    "    {** Counts, described as %sCount. }\n    function Count: Integer;\n  end;\n\n"
                    "implementation\n\nfunction T%s.Count: Integer;\nbegin\n  Result := SharedLimit;\nend;\n\nend.\n"
                    % (name, words, name, words, name))
    os.makedirs(os.path.join(LIBRARY, os.path.dirname(SHARED_INC)), exist_ok=True)
    with open(os.path.join(LIBRARY, SHARED_INC), "w") as f:
        f.write("{$DEFINE SHARED}\n")
    os.makedirs(os.path.join(LIBRARY, "core", "docs"))
    with open(os.path.join(LIBRARY, "core", "docs", "readme.txt"), "w") as f:
        f.write("no sources here\n")


def project_new(name, *arguments):
    project = os.path.join(SCRATCH, name, name + ".Q4RProject")
    return project, run([TOOL, "project", "new", "-o", project] + list(arguments))


def source_directories(project):
    shown = run([TOOL, "project", "show", project])
    if shown.returncode != 0:
        fail("project show %s exited with %d: %s" % (project, shown.returncode, shown.stderr))
    return re.findall(r"^    sources \S+ -> (\S+)", shown.stdout, re.M), re.findall(r"^      (\S+\.pas) ->", shown.stdout, re.M)


def check_arguments():
    core = os.path.join(LIBRARY, "core")
    extra = os.path.join(LIBRARY, "extra")
    # Each named folder, only its own units.
    project, done = project_new("Flat", "--sources", core, "--sources", extra)
    if done.returncode != 0:
        fail("project new with two folders exited with %d: %s" % (done.returncode, done.stderr))
    folders, units = source_directories(project)
    if [os.path.relpath(f, LIBRARY) for f in folders] != ["core", "extra"] or units != ["CoreUnit.pas", "ExtraUnit.pas"]:
        fail("two --sources give the folders %s and units %s" % (folders, units))
    # Sub-folders holding units or include files, in order below each.
    project, done = project_new("Deep", "--sources", core, "--recursive", "--sources", extra, "--format", "PlainHTML")
    if done.returncode != 0 or "with 4 units in 5 source directories" not in done.stdout:
        fail("project new --recursive said: %s%s" % (done.stdout, done.stderr))
    folders, units = source_directories(project)
    expected = ["core", "core/inc", "core/sub", "core/sub/deep", "extra"]
    if [os.path.relpath(f, LIBRARY) for f in folders] != expected:
        fail("--recursive gives the folders %s, not %s" % (folders, expected))
    if sorted(units) != sorted(os.path.basename(u) for u in UNITS):
        fail("--recursive gives the units %s" % units)
    # What it cannot honour stops it, and it writes nothing.
    for name, arguments, message in [
        ("Missing", ["--sources", core, "--sources", os.path.join(LIBRARY, "gone")], "no such source directory"),
        ("AFile", ["--sources", os.path.join(LIBRARY, SHARED_INC)], "no such source directory"),
        ("TwoFiles", ["--sources", core, "-o", os.path.join(SCRATCH, "Other.Q4RProject")], "one project file only"),
        ("Unknown", ["--sources", core, "--recurse"], "usage"),
    ]:
        project, done = project_new(name, *arguments)
        if done.returncode == 0 or message not in done.stderr or os.path.exists(project):
            fail("project new %s: exit %d, %s%s" % (arguments, done.returncode, done.stdout, done.stderr))


def check_build():
    project = os.path.join(SCRATCH, "Deep", "Deep.Q4RProject")
    done = run([TOOL, "build", "run", "--appdir", APPDIR, project])
    output = done.stdout + done.stderr
    # Every unit reads the include file of another folder without a word.
    said = [line for line in output.splitlines() if line.startswith(("error", "warning")) or "Shared.inc" in line]
    if done.returncode != 0 or said:
        fail("the project of several folders does not build cleanly: %s" % (said or output[-2000:]))
    pages = {}
    for path in glob.glob(os.path.join(SCRATCH, "Deep", "**", "*.htm"), recursive=True):
        with open(path, encoding="utf-8", errors="replace") as f:
            pages[os.path.basename(path)[:-4]] = f.read()
    for path, words in UNITS.items():
        name = os.path.splitext(os.path.basename(path))[0]
        if words not in pages.get("IDH_Class_T" + name, ""):
            fail("the page of T%s does not show its words %s" % (name, words))
        if words + "Count" not in pages.get("IDH_T%s_Count" % name, ""):
            fail("the page of T%s.Count does not show its words" % name)


make_library()
check_arguments()
if not failures:
    check_build()
if failures:
    sys.exit("%d problems" % len(failures))
print("ok")
