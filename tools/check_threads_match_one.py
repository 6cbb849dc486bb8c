#!/usr/bin/env python3
"""A full build of the sample on one work thread and on several writes the
same bytes in every output and the same messages and log: once with
`vessaro-tool build run --threads N` (all outputs: plain HTML, HTML Help,
WinHelp), then, with the program VESSARO, with its batch build and
VESSARO_THREADS.

    check_threads_match_one.py VESSARO_TOOL APPDIR SAMPLE SCRATCH [VESSARO]

Each build runs on a fresh copy of the sample in the same folder (the pages
name their paths) with a user cache of its own; the first build's folder is
moved aside for the comparison. What records when a build ran (the time in
the map files' heads, the build record's file stamps, the compiled help
file's own stamp and keyword-link map, which differ between two compiles of
the same pages: its other entries are compared) is left out.
"""

import filecmp
import os
import re
import shutil
import subprocess
import sys

TOOL, APPDIR, SAMPLE, SCRATCH = sys.argv[1:5]
PROGRAM = sys.argv[5] if len(sys.argv) > 5 else None
PROJECT_DIR = os.path.join(SCRATCH, "project")
PROJECT = os.path.join(PROJECT_DIR, "SampleLib.Q4RProject")
MANY = str(max(4, os.cpu_count() or 1))
# Lines that say when the build ran.
TIMED = re.compile(rb"(?m)^.*\b\d{1,2}:\d{2}:\d{2}\b.*$")
# Files that hold file stamps of this build's folder (the record, the list
# of what the builds made), or caches (the page
# and unit topic file memos keep only what work threads made, with what it
# read; the stored topic structures only what they read; the help compile's
# stamp the digest of a help file, which holds the time it was compiled).
LEFT_OUT = re.compile(
    r"(^|/)(LocalCache/(BuildRecord\.txt|BuildOutputs\.txt|Build\.lock"
    r"|[^/]+/(PageMemo|UnitTopicFileMemo|UnitTopicFileReads|TopicStructures|HelpCompile)\.txt)|[^/]*\.compile)$")


def build(command, threads, flag):
    shutil.rmtree(SCRATCH, ignore_errors=True)
    shutil.copytree(SAMPLE, PROJECT_DIR)
    env = dict(os.environ)
    for variable, folder in (("XDG_CONFIG_HOME", "config"), ("XDG_CACHE_HOME", "cache"),
                             ("XDG_DATA_HOME", "data")):
        env[variable] = os.path.join(SCRATCH, folder)
    env.pop("VESSARO_THREADS", None)
    if flag:
        command = command + ["--threads", threads]
    else:
        env["VESSARO_THREADS"] = threads
    done = subprocess.run(command, capture_output=True, env=env, timeout=280)
    messages = (done.stdout + done.stderr).replace(SCRATCH.encode(), b"SCRATCH")
    return done.returncode, messages


def files_below(folder):
    found = {}
    for parent, _, names in os.walk(folder):
        for name in names:
            relative = os.path.relpath(os.path.join(parent, name), folder)
            if not LEFT_OUT.search(relative):
                found[relative] = os.path.join(parent, name)
    return found


# Entries of a compiled help file that differ between two compiles of the
# same pages: the compiler's stamp and its keyword-link map.
CHM_OWN = {"#SYSTEM", os.path.join("$WWKeywordLinks", "Map")}


def chm_entries(name, folder):
    """The compiled help file's entries, unpacked, without the compiler's own."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    subprocess.run(["chmls", "extractall", name, folder], capture_output=True, timeout=60, check=True)
    entries = {}
    for relative, path in files_below(folder).items():
        if relative not in CHM_OWN:
            with open(path, "rb") as f:
                entries[relative] = f.read()
    shutil.rmtree(folder)
    return entries


def same_bytes(left, right):
    if filecmp.cmp(left, right, shallow=False):
        return True
    if left.lower().endswith(".chm"):
        return chm_entries(left, SCRATCH + "-chm") == chm_entries(right, SCRATCH + "-chm")
    with open(left, "rb") as a, open(right, "rb") as b:
        return TIMED.sub(b"", a.read()) == TIMED.sub(b"", b.read())


def compare(what, command, flag):
    failures = []
    one = build(command, "1", flag)
    aside = SCRATCH + "-one"
    shutil.rmtree(aside, ignore_errors=True)
    shutil.move(PROJECT_DIR, aside)
    many = build(command, MANY, flag)
    if one != many:
        failures.append(f"{what}: exit code or messages differ:\n--- one thread\n{one[1].decode(errors='replace')}"
                        f"\n--- {MANY} threads\n{many[1].decode(errors='replace')}")
    left, right = files_below(aside), files_below(PROJECT_DIR)
    for name in sorted(set(left) ^ set(right)):
        failures.append(f"{what}: only one build wrote {name}")
    for name in sorted(set(left) & set(right)):
        if not same_bytes(left[name], right[name]):
            failures.append(f"{what}: {name} differs")
    if not failures:
        shutil.rmtree(aside, ignore_errors=True)
    return failures


def main():
    failures = compare("build run", [TOOL, "build", "run", "--appdir", APPDIR, PROJECT], True)
    if PROGRAM:
        failures += compare("batch build", [PROGRAM, PROJECT, "-batch"], False)
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


main()
