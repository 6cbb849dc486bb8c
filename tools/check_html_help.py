#!/usr/bin/env python3
"""An HTML Help output as its readers get it: the compiled file holds each
name once and every page it lists unpacks with the standard CHM library; the
help project lists relative paths only; the index is <name>.hhk; each
topic's text is compiled into one page, and every topic page carries the
page template's style or links a stylesheet the help file holds.

    check_html_help.py VESSARO_TOOL APPDIR SOURCE SCRATCH PROJECT OUTPUT [--killed PLAIN]

Copies the folder SOURCE to SCRATCH (removed first) and builds its project
file PROJECT with `build run`; OUTPUT is the folder of the HTML Help output
inside it. With --killed, a routine of FirstUnit.pas is renamed, that build
is killed with SIGKILL while its help compiler runs, the routine is renamed
again, and the next build must give a help file whose topic pages hold the
headings of the plain HTML output's pages of the same name (the folder
PLAIN), the routine's last name among them and none of its earlier ones.
"""

import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import time

from check_environment import private_environment

TOOL, APPDIR, SOURCE, SCRATCH, PROJECT, OUTPUT = sys.argv[1:7]
KILLED = sys.argv[7] == "--killed" if len(sys.argv) > 7 else False
PLAIN = sys.argv[8] if KILLED else None
PROJECT_DIR = os.path.join(SCRATCH, "project")
failures = []


def fail(text):
    failures.append(text)
    print("FAIL: " + text)


def environment():
    return private_environment(SCRATCH)


def build(check=True):
    run = subprocess.run([TOOL, "build", "run", "--appdir", APPDIR, os.path.join(PROJECT_DIR, PROJECT)],
                         env=environment(), capture_output=True, text=True, timeout=240)
    if check and run.returncode != 0:
        print(run.stdout + run.stderr)
        sys.exit("the build exited with %d" % run.returncode)
    return run


def set_compiler(program):
    subprocess.run([TOOL, "settings", "set", "MSHTMLHelpCompilerFilename", program], env=environment(),
                   check=True, capture_output=True, timeout=60)


def help_file():
    files = glob.glob(os.path.join(PROJECT_DIR, OUTPUT, "*.chm"))
    if len(files) != 1:
        sys.exit("expected one help file in %s, found %s" % (OUTPUT, files))
    return files[0]


def held_names(chm):
    listing = subprocess.run(["chmls", "-n", "list", chm], capture_output=True, text=True, check=True).stdout
    return [line.rstrip() for line in listing.splitlines() if line.startswith("/")]


def headings(text):
    return [re.sub(r"<[^>]*>", "", h).strip() for h in re.findall(r"<h1[^>]*>(.*?)</h1>", text, re.I | re.S)]


def topics(text):
    """Each topic's text on a page: from one heading to the next, tags left out."""
    body = re.sub(r"</body.*", "", text, flags=re.I | re.S)
    pieces = re.split(r"(?=<h1[\s>])", body, flags=re.I)[1:]
    return [" ".join(re.sub(r"<[^>]*>", " ", p).split()) for p in pieces]


def unpack(chm, name):
    """Unpacks the help file with the standard CHM library; the pages by name."""
    folder = os.path.join(SCRATCH, name)
    shutil.rmtree(folder, ignore_errors=True)
    subprocess.run(["extract_chmLib", chm, folder], check=True, capture_output=True, timeout=120)
    pages = {}
    for path in glob.glob(os.path.join(folder, "**", "*.htm*"), recursive=True):
        with open(path, encoding="utf-8", errors="replace") as f:
            pages["/" + os.path.relpath(path, folder)] = f.read()
    return folder, pages


def check_style(name, text, names):
    """A topic page links a stylesheet the help file holds, or carries its style."""
    if "<style" in text.lower():
        return
    links = re.findall(r'<link\s[^>]*rel="stylesheet"[^>]*href="([^"]+)"', text, re.I)
    if not links:
        fail("the topic page %s has no style" % name)
    for link in links:
        held = os.path.normpath(os.path.join(os.path.dirname(name), link))
        if held not in names:
            fail("the topic page %s links the stylesheet %s, which the help file does not hold" % (name, held))


def check_help_file():
    chm = help_file()
    names = held_names(chm)
    lower = [n.lower() for n in names]
    for name in sorted({n for n in lower if lower.count(n) > 1}):
        fail("the help file holds %s more than once" % name)
    for name in names:
        if "//" in name or name.startswith("/."):
            fail("the help file holds a name the project does not give: " + name)
    index = "/" + os.path.splitext(os.path.basename(chm))[0] + ".hhk"
    if index not in names:
        fail("the help file has no index " + index)
    folder, pages = unpack(chm, "unpacked")
    for name in names:
        if name.endswith("/") or name.startswith(("/#", "/$")):
            continue
        if not os.path.isfile(os.path.join(folder, name[1:])):
            fail("the CHM library does not unpack " + name)
    seen = {}
    for name, text in pages.items():
        for topic in topics(text):
            seen.setdefault(topic, []).append(name)
        if os.path.basename(name).startswith("IDH_"):
            check_style(name, text, names)
    for topic, where in sorted(seen.items()):
        if len(where) > 1:
            fail("the topic %r is compiled into %s" % (topic[:60], ", ".join(sorted(where))))
    if not seen:
        fail("the help file holds no topic")
    for project in glob.glob(os.path.join(PROJECT_DIR, OUTPUT, "*.hhp")):
        with open(project, encoding="utf-8", errors="replace") as f:
            for line in f.read().splitlines():
                if line.startswith("/") or re.match(r"^[A-Za-z]:[\\/]", line) or PROJECT_DIR in line:
                    fail("%s names a path of this machine: %s" % (os.path.basename(project), line))
    return pages


def rewrite(name, text):
    """Writes the file with a time two seconds past its last: the parse
    cache tells its files apart by whole seconds."""
    later = os.stat(name).st_mtime_ns + 2_000_000_000
    with open(name, "w") as f:
        f.write(text)
    os.utime(name, ns=(later, later))


def check_killed_build():
    slow = os.path.join(SCRATCH, "slow-chmcmd")
    started = os.path.join(SCRATCH, "started")
    with open(slow, "w") as f:
        f.write('#!/bin/sh\ntouch "%s"\nsleep 120\nexec chmcmd "$@"\n' % started)
    os.chmod(slow, 0o755)
    set_compiler(slow)
    unit = os.path.join(PROJECT_DIR, "FirstUnit.pas")
    with open(unit) as f:
        source = f.read()
    rewrite(unit, source.replace("Answer", "Respond"))
    build_run = subprocess.Popen([TOOL, "build", "run", "--appdir", APPDIR, os.path.join(PROJECT_DIR, PROJECT)],
                                 env=environment(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                 start_new_session=True)
    deadline = time.monotonic() + 120
    while not os.path.exists(started) and build_run.poll() is None and time.monotonic() < deadline:
        time.sleep(0.05)
    if not os.path.exists(started):
        build_run.kill()
        sys.exit("the build never started its help compiler")
    os.killpg(build_run.pid, signal.SIGKILL)
    build_run.wait()
    set_compiler("")
    rewrite(unit, source.replace("Answer", "Reply"))
    build()
    pages = check_help_file()
    plain = {}
    for path in glob.glob(os.path.join(PROJECT_DIR, PLAIN, "*.htm")):
        with open(path, encoding="utf-8", errors="replace") as f:
            plain["/" + os.path.basename(path)] = headings(f.read())
    if "/IDH_FirstUnit_Reply.htm" not in pages:
        fail("the help file has no page of the renamed routine")
    for name, text in sorted(pages.items()):
        if not os.path.basename(name).startswith("IDH_"):
            continue
        if name not in plain:
            fail("the help file's %s is no page of the plain HTML output" % name)
        elif headings(text) != plain[name]:
            fail("the help file's %s holds %s, the plain page %s" % (name, headings(text), plain[name]))
    # The class both units declare: the first unit's, whose topic the
    # topic structure keeps, in both outputs.
    with open(os.path.join(PROJECT_DIR, PLAIN, "IDH_Class_TShape.htm"), encoding="utf-8") as f:
        for output, text in (("plain HTML", f.read()), ("help file", pages.get("/IDH_Class_TShape.htm", ""))):
            if "FirstShapeWords" not in text or "SecondShapeWords" in text:
                fail("the %s's page of TShape is not the first unit's" % output)
    for name in pages:
        if "FirstUnit_Answer" in name or "FirstUnit_Respond" in name:
            fail("the help file holds a page of an earlier build: " + name)


shutil.rmtree(SCRATCH, ignore_errors=True)
shutil.copytree(SOURCE, PROJECT_DIR)
build()
check_help_file()
if KILLED:
    check_killed_build()
if failures:
    sys.exit("%d problems" % len(failures))
print("ok")
