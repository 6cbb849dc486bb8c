#!/usr/bin/env python3
"""A small library written as real ones are: three units that include a
shared .inc guarding old compilers with {$IF CompilerVersion < 15}, a class
with a procedural-type field with a calling convention, a doc comment whose
blank line comes before the author's own <P>, and doc comments with
malformed <code> markup. `vessaro-tool project new` makes its project (for
Delphi 7) and `vessaro-tool build run` builds it to plain HTML: no unit may
fail or come out empty, and every declaration has its page holding the words
of its doc comment.

    check_library_pages.py VESSARO_TOOL APPDIR SCRATCH

Writes the units to SCRATCH/source (SCRATCH removed first) and the project
to SCRATCH/Lib/Lib.Q4RProject.
"""

import glob
import html
import os
import re
import shutil
import subprocess
import sys

from check_environment import private_environment

TOOL, APPDIR, SCRATCH = sys.argv[1:4]
SOURCE = os.path.join(SCRATCH, "source")
PROJECT_DIR = os.path.join(SCRATCH, "Lib")
PROJECT = os.path.join(PROJECT_DIR, "Lib.Q4RProject")

SHARED_INC = """{ The library's settings, included by every unit. }
{$IF CompilerVersion < 15}
  'compilers before version 15 are not supported'
{$ELSE}
  {$DEFINE LIB_DELPHI7_UP}
{$IFEND}
"""

UNITS = {
    "LibHandles.pas": """unit LibHandles;

{$I Shared.inc}

interface

type
  {: The function a C library calls back.}
  TLibCallback = function(Code: Integer): Integer; cdecl;

  {: Keeps a handle of the C library.}
  TLibHandle = class
  private
    FCompare: function(A, B: Integer): Integer; cdecl;
    FCount: Integer;
  public
    {: Opens the handle once.}
    procedure Open;
    {: The number of entries the handle holds.}
    property Count: Integer read FCount;
  end;

implementation

procedure TLibHandle.Open;
begin
end;

end.
""",
    "LibDates.pas": """unit LibDates;

{$I Shared.inc}

interface

{:Sets the parameter to a <code<TDate</code> value.}
procedure SetDateParam(Value: Integer);

{:Compares two values.
  @return <code> if values are equal.}
function SameValues(A, B: Integer): Boolean;

implementation

procedure SetDateParam(Value: Integer);
begin
end;

function SameValues(A, B: Integer): Boolean;
begin
  Result := A = B;
end;

end.
""",
    "LibSupport.pas": """unit LibSupport;

{$I Shared.inc}

interface

{:Is it supported?

 <P>If so, it can be used.}
function IsSupported: Boolean;

implementation

function IsSupported: Boolean;
begin
  Result := True;
end;

end.
""",
}

# Each declaration: the name its page's title holds, and the words its page
# must show.
DECLARATIONS = [
    ("TLibCallback", ["The function a C library calls back."]),
    ("TLibHandle", ["Keeps a handle of the C library."]),
    ("Open", ["Opens the handle once."]),
    ("Count", ["The number of entries the handle holds."]),
    ("SetDateParam", ["Sets the parameter to a", "TDate", "value."]),
    ("SameValues", ["Compares two values.", "if values are equal."]),
    ("IsSupported", ["Is it supported?", "If so, it can be used."]),
]

failures = []


def fail(text):
    failures.append(text)
    print("FAIL: " + text)


def run(command, allowed=(0,)):
    done = subprocess.run(command, env=private_environment(SCRATCH), capture_output=True, text=True, timeout=240)
    if done.returncode not in allowed:
        print(done.stdout + done.stderr)
        fail("%s exited with %d" % (" ".join(command), done.returncode))
    return done


def write_library():
    shutil.rmtree(SCRATCH, ignore_errors=True)
    os.makedirs(SOURCE)
    with open(os.path.join(SOURCE, "Shared.inc"), "w", encoding="utf-8") as f:
        f.write(SHARED_INC)
    for name, text in UNITS.items():
        with open(os.path.join(SOURCE, name), "w", encoding="utf-8") as f:
            f.write(text)


def make_and_build():
    made = run([TOOL, "project", "new", "-o", PROJECT, "--sources", SOURCE, "--format", "PlainHTML"])
    if made.returncode != 0:
        sys.exit("project new failed")
    with open(PROJECT, encoding="utf-8") as f:
        text = f.read()
    # The library needs Delphi 7 (CompilerVersion 15).
    version = '<Property Name="CompilerVersion">Delphi7</Property>'
    text, count = re.subn(r'<Property Name="CompilerVersion">[^<]*</Property>', version, text)
    if count == 0:
        text, count = re.subn(r"(<Properties>\s*)", r"\g<1>" + version, text, count=1)
    if count != 1:
        sys.exit("found no place for the Delphi version in the new project")
    with open(PROJECT, "w", encoding="utf-8") as f:
        f.write(text)
    built = run([TOOL, "build", "run", "--appdir", APPDIR, PROJECT])
    output = built.stdout + built.stderr
    for line in output.splitlines():
        if line.startswith("error: ") or re.search(r"Parsing error|Error in DocComment|Unable to find unit", line):
            fail("the build says: " + line)


def text_of(page):
    """The text a reader sees: tags left out, references expanded, blanks
    collapsed."""
    text = re.sub(r"<(head|script|style)[\s>].*?</\1>", "", page, flags=re.I | re.S)
    text = re.sub(r"<[^>]*>", " ", text)
    return " ".join(html.unescape(text).split())


def pages():
    found = {}
    for path in glob.glob(os.path.join(PROJECT_DIR, "**", "*.htm"), recursive=True):
        with open(path, encoding="utf-8", errors="replace") as f:
            page = f.read()
        title = re.search(r"<title>(.*?)</title>", page, re.I | re.S)
        found[path] = (html.unescape(title.group(1)) if title else "", text_of(page))
    return found


def check_pages():
    found = pages()
    if not found:
        fail("the build wrote no page")
        return
    for name, words in DECLARATIONS:
        titled = [text for title, text in found.values() if re.search(r"\b%s\b" % re.escape(name), title)]
        if not titled:
            fail("no page is titled with %s" % name)
            continue
        if not any(all(word in text for word in words) for text in titled):
            fail("the page of %s does not show %s; it shows: %s" % (name, words, titled[0][:400]))
        if any("Error in DocComment" in text for text in titled):
            fail("the page of %s shows Error in DocComment" % name)


write_library()
make_and_build()
check_pages()
if failures:
    sys.exit("%d problems" % len(failures))
print("the library's declarations each have their page with their words")
