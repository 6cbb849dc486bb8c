#!/usr/bin/env python3
"""Every rebuild after a change leaves the outputs a build from scratch of
the same sources leaves, byte for byte (all three: plain HTML, HTML Help and
WinHelp; their pages, help projects, contents and index files, the compiled
help file's entries, the RTF and map files, with the files left in the
local cache, each link there leading somewhere): after a member of a parent unit changes
its kind (an event its descendant in another unit redeclares), a public
method is added to a parent class (which a topic of the author's, whose
file stands, links), a doc comment of a parent unit that its
descendants' pages show, one of a declaration in a category, a routine body
no page shows (the rebuild is skipped, saying so), a method body its page
shows, a unit added to the project (then listed before its neighbour), a
method added to the class of that unit, which no unit uses, a doc comment,
an include file, a unit-doc file and a topic file, each edited twice within
one second (the unit-doc file and the added unit, which the sample lacks,
are put in the copy first), and the added unit taken out of the project
again (its pages go); a topic file and a routine body no page shows edited
together before one rebuild (it runs); a class with a component picture
renamed and its unit taken out of the project and put back, the component
pictures taken out and put back (what they made goes); a method body edited again after the user edited in
place (its folder unchanged), then deleted, a page of another unit, whose
topic file stands. Then,
with a duplicate of a generated topic in the topic file, a full build over
unchanged sources writes no page.

    check_rebuild_matches_full.py VESSARO_TOOL APPDIR SAMPLE SCRATCH

Works on a copy of the sample in SCRATCH (removed first) with its own user
cache. The build from scratch runs in the same folder (so that the pages
name the same paths) with the rebuilt state moved aside and a user cache of
its own, then the rebuilt state comes back as it was.
"""

import filecmp
import os
import re
import shutil
import subprocess
import sys
import time

TOOL, APPDIR, SAMPLE, SCRATCH = sys.argv[1:5]
PROJECT_DIR = os.path.join(SCRATCH, "project")
ASIDE = os.path.join(SCRATCH, "aside")
PROJECT = os.path.join(PROJECT_DIR, "SampleLib.Q4RProject")
OUTPUT = os.path.join(PROJECT_DIR, "HTML")
UNIT_DOC = os.path.join("UnitDocs", "SmplShapes.UnitDoc")
UNIT_DOC_TEXT = ('<!DOCTYPE QSUnitDoc>\n<QSUnitDoc ExplicitSummary="true">\n'
                 "<Summary>Shapes as the unit doc tells.</Summary>\n</QSUnitDoc>\n")
# A unit beside the sample's, added to the project.
EXTRA_UNIT = os.path.join("Source", "SmplExtra.pas")
EXTRA_UNIT_TEXT = ("unit SmplExtra;\n\ninterface\n\nuses\n  SmplShapes;\n\ntype\n"
                   "  { A square, which the sample lacks. }\n  TSmplSquare = class(TSmplRectangle)\n  end;\n\n"
                   "implementation\n\nend.\n")


def project_files():
    """The sample's own files and the added unit-doc file, relative to the
    project's folder."""
    names = [UNIT_DOC, EXTRA_UNIT]
    for folder, _, files in os.walk(SAMPLE):
        names += [os.path.relpath(os.path.join(folder, name), SAMPLE) for name in files]
    return names


def build(cache):
    env = dict(os.environ)
    for variable, folder in (("XDG_CONFIG_HOME", "config"), ("XDG_CACHE_HOME", cache),
                             ("XDG_DATA_HOME", "data")):
        env[variable] = os.path.join(SCRATCH, folder)
    done = subprocess.run([TOOL, "build", "run", "--appdir", APPDIR, PROJECT],
                          capture_output=True, text=True, env=env, timeout=280)
    if done.returncode != 0:
        sys.exit(f"build run failed ({done.returncode}):\n{done.stdout}\n{done.stderr}")
    return done.stdout


# Lines that say when the build ran (the map files' heads).
TIMED = re.compile(rb"(?m)^.*\b\d{1,2}:\d{2}:\d{2}\b.*$")
# What holds the stamps of the files of its folder (the build's record and
# list of what it made, the lock), and the memos, which keep only what work
# threads made, with what it read, and what a rebuild kept: compared by
# name only.
BY_NAME = re.compile(
    r"^LocalCache/(BuildRecord\.txt|BuildOutputs\.txt|Build\.lock"
    r"|[^/]+/(PageMemo|UnitTopicFileMemo|UnitTopicFileReads|UnitBodiesShown|TopicStructures|HelpCompile)\.txt)$")
# Entries of a compiled help file that differ between two compiles of the
# same pages: the compiler's stamp and its keyword-link map.
CHM_OWN = {"#SYSTEM", os.path.join("$WWKeywordLinks", "Map")}


def entries_below(folder):
    """The files and links below the folder, by their paths relative to it."""
    found = {}
    for parent, folders, names in os.walk(folder):
        for name in names + [name for name in folders if os.path.islink(os.path.join(parent, name))]:
            found[os.path.relpath(os.path.join(parent, name), folder)] = os.path.join(parent, name)
    return found


def chm_entries(name):
    """The compiled help file's entries, unpacked, without the compiler's own."""
    folder = os.path.join(SCRATCH, "chm")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    subprocess.run(["chmls", "extractall", name, folder], capture_output=True, timeout=60, check=True)
    entries = {}
    for relative, path in entries_below(folder).items():
        if relative not in CHM_OWN:
            with open(path, "rb") as f:
                entries[relative] = f.read()
    shutil.rmtree(folder)
    return entries


def same(relative, left, right):
    if BY_NAME.search(relative):
        return True
    if os.path.islink(left) or os.path.islink(right):
        return os.path.islink(left) and os.path.islink(right) and os.readlink(left) == os.readlink(right)
    if filecmp.cmp(left, right, shallow=False):
        return True
    if left.lower().endswith(".chm"):
        return chm_entries(left) == chm_entries(right)
    with open(left, "rb") as a, open(right, "rb") as b:
        return TIMED.sub(b"", a.read()) == TIMED.sub(b"", b.read())


def differences(left, right):
    """What either project folder holds that the other lacks or holds
    otherwise, and the links in the rebuilt one that lead nowhere."""
    lefts, rights = entries_below(left), entries_below(right)
    found = [f"{name} is only in {'the rebuilt' if name in lefts else 'the one from scratch'}"
             for name in sorted(set(lefts) ^ set(rights))]
    found += [f"{name} differs" for name in sorted(set(lefts) & set(rights))
              if not same(name, lefts[name], rights[name])]
    found += [f"{name} is a link to nothing" for name, path in sorted(lefts.items())
              if os.path.islink(path) and not os.path.exists(path)]
    return found


def from_scratch_differences():
    """Builds the sources as they stand from scratch and compares what it
    leaves with the rebuilt project; the rebuilt state is put back
    untouched."""
    os.rename(PROJECT_DIR, ASIDE)
    for name in project_files():
        if os.path.exists(os.path.join(ASIDE, name)):
            os.makedirs(os.path.dirname(os.path.join(PROJECT_DIR, name)), exist_ok=True)
            shutil.copy2(os.path.join(ASIDE, name), os.path.join(PROJECT_DIR, name))
    shutil.rmtree(os.path.join(SCRATCH, "fresh-cache"), ignore_errors=True)
    build("fresh-cache")
    found = differences(ASIDE, PROJECT_DIR)
    shutil.rmtree(PROJECT_DIR)
    os.rename(ASIDE, PROJECT_DIR)
    return found


def edit(relative, old, new, nanoseconds):
    name = os.path.join(PROJECT_DIR, relative)
    with open(name, encoding="utf-8", newline="") as f:
        text = f.read()
    if old not in text:
        sys.exit(f"{name} does not hold {old!r}")
    with open(name, "w", encoding="utf-8", newline="") as f:
        f.write(text.replace(old, new))
    os.utime(name, ns=(nanoseconds, nanoseconds))


KIND = "class function Kind: TSmplShapeKind; virtual; abstract;"
EVENT = "property OnSizeChanged: TSmplSizeChangedEvent read FOnSizeChanged write FOnSizeChanged;"
PROPERTY = "property OnSizeChanged: Integer read FWidth write FWidth;"

# (what changes, file, [each edit as (old, new)]): the edits of one file
# are dated within one second.
CASES = [
    ("a parent unit's member kind", os.path.join("Source", "SmplBase.pas"), [(EVENT, PROPERTY), (PROPERTY, EVENT)]),
    # A public method of the class two other units derive from: their pages
    # list it with the inherited members.
    ("a method added to a parent class", os.path.join("Source", "SmplBase.pas"),
     [(KIND, KIND + "\n    { Moves the shape. }\n    procedure Offset(DX, DY: Integer);"),
      ("procedure Offset(DX, DY: Integer);", "procedure Offset(DX, DY: Integer);\n    procedure Flip;")]),
    # Shown on the pages of the descendants in other units too.
    ("a parent unit's doc comment", os.path.join("Source", "SmplBase.pas"),
     [("The width in pixels;", "The breadth in pixels;"), ("The breadth in pixels;", "The span in pixels;")]),
    # Listed with its summary in its category.
    ("a categorized declaration's doc comment", os.path.join("Source", "SmplCanvas.pas"),
     [("A list of shapes that paints", "A list of shapes that draws"),
      ("A list of shapes that draws", "A list of shapes that shows")]),
    # No page shows a routine's body: the rebuild is skipped.
    ("a routine body", os.path.join("Source", "SmplBase.pas"),
     [("skEllipse: Result := TSmplEllipse.Create;", "skEllipse: Result := TSmplEllipse.Create();"),
      ("skEllipse: Result := TSmplEllipse.Create();", "skEllipse: Result := TSmplEllipse.Create;")]),
    # Its page shows a method's body.
    ("a method body", os.path.join("Source", "SmplShapes.pas"),
     [("Result := Width * Height;", "Result := Height * Width;"),
      ("Result := Height * Width;", "Result := (Width * Height);")]),
    # Added, then listed before its neighbour: it stays in the project for the
    # cases after.
    ("a unit added", "SampleLib.Q4RProject",
     [("<File>SmplShapes.pas</File>", "<File>SmplShapes.pas</File><File>SmplExtra.pas</File>"),
      ("<File>SmplShapes.pas</File><File>SmplExtra.pas</File>",
       "<File>SmplExtra.pas</File><File>SmplShapes.pas</File>")]),
    # In the unit no other unit uses.
    ("a method added in a unit nobody uses", EXTRA_UNIT,
     [("TSmplSquare = class(TSmplRectangle)\n", "TSmplSquare = class(TSmplRectangle)\n    { Turns it. }\n    procedure Turn;\n"),
      ("procedure Turn;\n", "procedure Turn;\n    procedure Grow;\n")]),
    ("a doc comment", os.path.join("Source", "SmplShapes.pas"),
     [("four right angles", "four equal angles"), ("four equal angles", "four rigid angles")]),
    ("an include file", os.path.join("Inc", "SampleLib.inc"),
     [("SMPL_HAS_INLINE}", "SMPL_HAS_INLINX}"), ("SMPL_HAS_INLINX}", "SMPL_HAS_INLINE}")]),
    ("a unit-doc file", UNIT_DOC,
     [("as the unit doc tells", "as the unit doc shows"), ("as the unit doc shows", "as the unit doc hints")]),
    ("a topic file", "SampleLib.topics",
     [("add shapes, paint.", "add shapes, print."), ("add shapes, print.", "add shapes, plant.")]),
    # Its pages, written by the builds before, go with it.
    ("a unit removed", "SampleLib.Q4RProject",
     [("<File>SmplExtra.pas</File><File>SmplShapes.pas</File>", "<File>SmplShapes.pas</File>")]),
    # Its picture from the component pictures goes with its old name, and
    # comes back.
    ("a class with a component picture renamed", os.path.join("Source", "SmplGroups.pas"),
     [("TSmplGroup", "TSmplCluster"), ("TSmplCluster", "TSmplGroup")]),
    # Its pages, topic files, RTF and picture go, and come back.
    ("a unit with a component taken out", "SampleLib.Q4RProject",
     [("<File>SmplGroups.pas</File>", ""),
      ("<File>SmplCanvas.pas</File>", "<File>SmplCanvas.pas</File><File>SmplGroups.pas</File>")]),
    # The pictures, and the folders that held them, go.
    ("the component pictures taken out", "SampleLib.Q4RProject",
     [("<File>SampleLib.dcr</File>", ""),
      ("<ComponentImageFiles>", "<ComponentImageFiles><File>SampleLib.dcr</File>")]),
]

# (what changes, [each file's edit as (file, old, new)]): edited together
# before one rebuild.
TOGETHER = [
    # The routine body alone would let the build be skipped; the topic
    # file's pages change.
    ("a topic file with a routine body no page shows",
     [(os.path.join("Source", "SmplBase.pas"), "skEllipse: Result := TSmplEllipse.Create;",
       "skEllipse: Result := TSmplEllipse.Create();"),
      ("SampleLib.topics", "add shapes, plant.", "add shapes, plait.")]),
]


ONLY_WHERE_NO_PAGE_LOOKS = "The units changed only where no page looks"
# The changes no page shows, after which the rebuild is skipped.
SKIPPED = {"a routine body"}


# A page of a unit the method body is not in: its topic file stands, and
# only the page's own stamp tells of the user's change.
KEPT_PAGE = os.path.join(OUTPUT, "html", "IDH_TSmplCanvas_Add.htm")


def edit_page_in_place():
    with open(KEPT_PAGE, "r+b") as f:
        text = f.read()
        f.seek(0)
        f.write(text.replace(b"<body", b"<body data-user-edit", 1))


# (what the user did to the page, the change, the method body edit with it)
PAGE_CHANGES = [
    ("edited in place", edit_page_in_place, ("Result := (Width * Height);", "Result := Width * Height;")),
    ("deleted", lambda: os.remove(KEPT_PAGE), ("Result := Width * Height;", "Result := (Width * Height);")),
]


def pages_a_full_build_writes():
    """The pages that a full build over unchanged sources (the project
    file's time moved on) writes."""
    pages = os.path.join(OUTPUT, "html")
    before = {name: os.stat(os.path.join(pages, name)).st_mtime_ns for name in os.listdir(pages)
              if name.endswith(".htm")}
    later = os.stat(PROJECT).st_mtime_ns + 2_000_000_000
    os.utime(PROJECT, ns=(later, later))
    build("cache")
    return [name for name in os.listdir(pages)
            if name.endswith(".htm") and before.get(name) != os.stat(os.path.join(pages, name)).st_mtime_ns]


def main():
    shutil.rmtree(SCRATCH, ignore_errors=True)
    shutil.copytree(SAMPLE, PROJECT_DIR)
    os.makedirs(os.path.join(PROJECT_DIR, "UnitDocs"))
    with open(os.path.join(PROJECT_DIR, UNIT_DOC), "w", encoding="utf-8", newline="") as f:
        f.write(UNIT_DOC_TEXT)
    with open(os.path.join(PROJECT_DIR, EXTRA_UNIT), "w", encoding="utf-8", newline="") as f:
        f.write(EXTRA_UNIT_TEXT)
    # The author's own topic links a method a case adds: its topic file
    # stands, and its page links the method once it is there.
    edit("SampleLib.topics", "add shapes, paint.</P>", "add shapes, paint.</P><P>Shapes move by "
         '<See Class="TSmplShape" Method="Offset"/> (<Jump ID="idh_tsmplshape_offset" Text="Offset"/>).</P>',
         time.time_ns())
    build("cache")
    failures = []
    for name, relative, edits in CASES:
        second = int(time.time()) * 1_000_000_000
        for number, (old, new) in enumerate(edits):
            edit(relative, old, new, second + (number + 1) * 300_000_000)
            said = build("cache")
            if (ONLY_WHERE_NO_PAGE_LOOKS in said) != (name in SKIPPED):
                failures.append(f"{name}, edit {number + 1}: the rebuild was {'' if name in SKIPPED else 'not '}"
                                f"to be skipped; it began: {said.splitlines()[:1]}")
            for difference in from_scratch_differences():
                failures.append(f"{name}, edit {number + 1}: {difference}")
    for name, edits in TOGETHER:
        for relative, old, new in edits:
            edit(relative, old, new, time.time_ns())
        said = build("cache")
        if ONLY_WHERE_NO_PAGE_LOOKS in said:
            failures.append(f"{name}: the rebuild was skipped")
        for difference in from_scratch_differences():
            failures.append(f"{name}: {difference}")
    for name, change, (old, new) in PAGE_CHANGES:
        change()
        edit(os.path.join("Source", "SmplShapes.pas"), old, new, time.time_ns())
        build("cache")
        for difference in from_scratch_differences():
            failures.append(f"a kept page {name}, with a method body: {difference}")
    second = int(time.time()) * 1_000_000_000
    edit("SampleLib.topics", "<TopicBook ",
         '<Topic ID="IDH_Class_TSmplRectangle" Title="Twice"><P>Left out.</P></Topic>\n  <TopicBook ', second)
    build("cache")
    for page in pages_a_full_build_writes():
        failures.append(f"a full build over unchanged sources wrote {page}")
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
