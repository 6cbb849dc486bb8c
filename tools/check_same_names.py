#!/usr/bin/env python3
"""Two units declaring the same names (a class with its method, a constant,
an enumeration, a record, a set, procedural types): each declaration gets a
page of its own in every output, showing its own declaration, and its unit's
pages lead to it; the later one's title and index entry name its unit; the
build says once per clash which two Pascal declarations gave one topic id,
at their places, and no link is dead.

    check_same_names.py VESSARO_TOOL APPDIR SOURCE SCRATCH

Copies the folder SOURCE (FirstUnit.pas, SecondUnit.pas and SameNames.Q4RProject)
to SCRATCH/project (SCRATCH removed first), adds a WinHelp output with its
help project, an author's topic file linking the id the first unit's class
has always had, and map files, and builds it with `build run`.
"""

import glob
import os
import re
import shutil
import subprocess
import sys

from check_environment import private_environment

TOOL, APPDIR, SOURCE, SCRATCH = sys.argv[1:5]
PROJECT_DIR = os.path.join(SCRATCH, "project")
PROJECT = os.path.join(PROJECT_DIR, "SameNames.Q4RProject")
HTML = os.path.join(PROJECT_DIR, "PlainHTML", "html")
failures = []

# Each declaration's page, the words only its own declaration has, and the
# other unit's.
PAGES = [
    ("IDH_Class_TShape", "FirstShapeWords", "SecondShapeWords"),
    ("IDH_Class_SecondUnit.TShape", "SecondShapeWords", "FirstShapeWords"),
    ("IDH_TShape_Draw", "FirstDrawWords", "SecondDrawWords"),
    ("IDH_SecondUnit.TShape_Draw", "SecondDrawWords", "FirstDrawWords"),
    ("IDH_Const_CR", "CR = #13", "CR = #10"),
    ("IDH_Const_SecondUnit.CR", "CR = #10", "CR = #13"),
]
# Types of every kind: an enumeration, a record, a set, a procedural type
# and an event type.
TYPES = [("TKind", 18, "Kind"), ("TPoint", 20, "Point"), ("TKinds", 24, "Kinds"), ("TCallback", 26, "Callback"),
         ("TNotify", 28, "Notify")]
for name, line, words in TYPES:
    PAGES.append(("IDH_Type_" + name, "First%sWords" % words, "Second%sWords" % words))
    PAGES.append(("IDH_Type_SecondUnit." + name, "Second%sWords" % words, "First%sWords" % words))
# Each page's title: the later declaration's names its unit.
TITLES = [
    ("IDH_Class_TShape", "TShape class"),
    ("IDH_Class_SecondUnit.TShape", "SecondUnit.TShape class"),
    ("IDH_SecondUnit.TShape_Draw", "SecondUnit.TShape.Draw method"),
    ("IDH_Const_SecondUnit.CR", "SecondUnit.CR constant"),
    ("IDH_Type_TKind", "TKind type"),
    ("IDH_Type_SecondUnit.TKind", "SecondUnit.TKind type"),
]
# What each unit's pages link to: its own declarations; the author's topic
# links the id it names.
LINKS = [
    ("IDH_Guide", ["IDH_Class_TShape"]),
    ("IDH_Unit_SecondUnit", ["IDH_Class_SecondUnit.TShape", "IDH_Const_SecondUnit.CR"]),
    ("IDH_Class_SecondUnit.TShape", ["IDH_SecondUnit.TShape_Draw", "IDH_Unit_SecondUnit"]),
    ("IDH_SecondUnit.TShape_Draw", ["IDH_Class_SecondUnit.TShape"]),
    ("IDH_Unit_FirstUnit", ["IDH_Class_TShape", "IDH_Const_CR"]),
    ("IDH_Class_TShape", ["IDH_TShape_Draw"]),
]
# The clashes the build names: the later declaration's place, the first's,
# the qualified id.
CLASHES = [
    ("SecondUnit.pas:11:3", "FirstUnit.pas:11:3", "IDH_Class_SecondUnit.TShape"),
    ("SecondUnit.pas:14:15", "FirstUnit.pas:14:15", "IDH_SecondUnit.TShape_Draw"),
    ("SecondUnit.pas:7:3", "FirstUnit.pas:7:3", "IDH_Const_SecondUnit.CR"),
] + [("SecondUnit.pas:%d:3" % line, "FirstUnit.pas:%d:3" % line, "IDH_Type_SecondUnit." + name)
     for name, line, _ in TYPES]


def fail(text):
    failures.append(text)
    print("FAIL: " + text)


def run(command):
    return subprocess.run(command, env=private_environment(SCRATCH), capture_output=True, text=True, timeout=240)


def make_project():
    shutil.rmtree(SCRATCH, ignore_errors=True)
    shutil.copytree(SOURCE, PROJECT_DIR)
    with open(PROJECT, encoding="utf-8") as f:
        text = f.read()
    winhelp = ('      <Output Name="WinHelp" Engine="WinHelp">\n         <Properties>\n'
               '            <Property Name="MaxVisibility">PUBLIC</Property>\n'
               '         </Properties>\n      </Output>\n   </Outputs>')
    text = text.replace("   </Outputs>", winhelp, 1)
    text = text.replace('<Property Name="BuildMapFiles">No</Property>', '<Property Name="BuildMapFiles">Yes</Property>')
    text = text.replace("   </Delphi>", '   </Delphi>\n   <TopicFiles Master="SameNames.topics">\n'
                        "      <TopicFile>SameNames.topics</TopicFile>\n   </TopicFiles>", 1)
    with open(PROJECT, "w", encoding="utf-8") as f:
        f.write(text)
    with open(os.path.join(PROJECT_DIR, "SameNames.topics"), "w", encoding="utf-8") as f:
        f.write('<!DOCTYPE QSHelpSource>\n<QSHelpSource>\n  <Topic ID="IDH_Guide" Title="Guide" HelpContext="1">'
                '<P>Start with <Jump ID="IDH_Class_TShape" Text="the first shape"/>.</P></Topic>\n'
                '  <TopicBook Title="Same names">\n    <TopicLink Title="Guide" ID="IDH_Guide"/>\n'
                '    <TOCLinkGenerator Name="UnitLinks" Title="Units"/>\n  </TopicBook>\n</QSHelpSource>\n')
    os.makedirs(os.path.join(PROJECT_DIR, "WinHelp"))
    with open(os.path.join(PROJECT_DIR, "WinHelp", "SameNames.hpj"), "w") as f:
        f.write("[OPTIONS]\nTitle=Same Names\nHLP=SameNames.hlp\n\n[FILES]\n\n[MAP]\n")


def check_messages(output):
    if "Multiple occurences" in output:
        fail("the build still warns of ignored topics: " +
             next(line for line in output.splitlines() if "Multiple occurences" in line))
    warnings = [line for line in output.splitlines() if "has the topic id" in line]
    for later, first, qualified in CLASHES:
        named = [w for w in warnings if os.path.join(PROJECT_DIR, later) + ":" in w
                 and os.path.join(PROJECT_DIR, first) + ";" in w and qualified in w]
        if len(named) != 1:
            fail("the clash at %s and %s is warned of %d times, not once: %s" % (later, first, len(named), warnings))


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def text_of(html):
    text = re.sub(r"<(head|script|style)[\s>].*?</\1>", "", html, flags=re.I | re.S)
    return " ".join(re.sub(r"<[^>]*>", " ", text).split())


def check_pages(pages, where):
    for page, own, other in PAGES:
        text = pages.get(page)
        if text is None:
            fail("%s has no page %s" % (where, page))
        elif own not in text or other in text:
            fail("%s's page %s does not show its own declaration (%s): %s" % (where, page, own, text[:300]))


def check_plain_html():
    pages = {}
    links = {}
    titles = {}
    for path in glob.glob(os.path.join(HTML, "*.htm")):
        name = os.path.basename(path)[:-4]
        html = read(path)
        pages[name] = text_of(html)
        links[name] = set(re.findall(r'<a [^>]*href="([^"#]*)\.htm', html, re.I))
        title = re.search(r"<title>(.*?)</title>", html, re.I | re.S)
        titles[name] = title.group(1).strip() if title else None
    check_pages(pages, "the plain HTML output")
    for page, title in TITLES:
        if titles.get(page) != title:
            fail("the page %s has the title %r, not %r" % (page, titles.get(page), title))
    for page, targets in LINKS:
        for target in targets:
            if target not in links.get(page, set()):
                fail("the page %s does not link %s: %s" % (page, target, sorted(links.get(page, set()))))
    done = run([TOOL, "links", HTML])
    if done.returncode != 0:
        fail("the plain HTML output has dead links: " + done.stdout)


def check_map_files():
    headers = glob.glob(os.path.join(PROJECT_DIR, "**", "*.h"), recursive=True)
    if not headers:
        fail("the build wrote no map file")
    for header in headers:
        names = re.findall(r"^#define\s+(\S+)", read(header), re.M)
        if "IDH_Guide" not in names or len(names) != len(set(n.lower() for n in names)):
            fail("the map file %s does not define each id once: %s" % (header, names))


def check_html_help():
    chms = glob.glob(os.path.join(PROJECT_DIR, "HTMLHelp", "*.chm"))
    if len(chms) != 1:
        fail("the HTML Help output wrote no help file: %s" % chms)
        return
    done = run([TOOL, "links", os.path.dirname(chms[0]), "--chm", chms[0]])
    if done.returncode != 0:
        fail("the help file has dead links: " + done.stdout + done.stderr)
    folder = os.path.join(SCRATCH, "unpacked")
    subprocess.run(["extract_chmLib", chms[0], folder], check=True, capture_output=True, timeout=120)
    pages = {os.path.basename(p)[:-4]: text_of(read(p)) for p in glob.glob(os.path.join(folder, "*.htm"))}
    check_pages(pages, "the help file")
    # The index: each declaration's entry once, the later one naming its unit.
    indexes = glob.glob(os.path.join(PROJECT_DIR, "**", "SameNames.hhk"), recursive=True)
    entries = re.findall(r'<param name="Name" value="([^"]*)"', read(indexes[0]), re.I) if indexes else []
    for entry in ("TShape", "SecondUnit.TShape", "TKind", "SecondUnit.TKind", "CR", "SecondUnit.CR"):
        if entries.count(entry) != 1:
            fail("the index holds the entry %s %d times, not once: %s" % (entry, entries.count(entry), entries))


def check_winhelp():
    ids = {}
    links = []
    topics = {}
    for path in glob.glob(os.path.join(PROJECT_DIR, "**", "*.rtf"), recursive=True):
        rtf = read(path)
        for piece in rtf.split("\\page")[0:]:
            for id in re.findall(r"#\{\\footnote # ([^}]*)\}", piece):
                ids.setdefault(id.lower(), []).append(os.path.basename(path))
                topics[id] = piece
        links += re.findall(r"\\v ([^}]*)\}", rtf)
    for id, files in sorted(ids.items()):
        if len(files) > 1:
            fail("the topic %s is written %d times in the RTF files %s" % (id, len(files), files))
    for link in sorted(set(links)):
        if link.lower() not in ids:
            fail("the RTF links %s, which no topic has" % link)
    check_pages(topics, "the WinHelp RTF")


make_project()
build = run([TOOL, "build", "run", "--appdir", APPDIR, PROJECT])
if build.returncode != 0:
    print(build.stdout + build.stderr)
    sys.exit("the build exited with %d" % build.returncode)
check_messages(build.stdout + build.stderr)
check_plain_html()
check_map_files()
check_html_help()
check_winhelp()
if failures:
    sys.exit("%d problems" % len(failures))
print("ok")
