#!/usr/bin/env python3
"""The pages a reader of a library's reference opens first, for a library
whose project `vessaro-tool project new` made and `vessaro -batch` built to
plain HTML, HTML Help and WinHelp: the class page holds the declaration, the
linked ancestor and interface, a member table with the summaries and an
override once; the unit page links the units it uses; an implementation
listing reads as written; and the start page index.html shows the contents
beside the pages.

    check_reference_pages.py VESSARO_TOOL VESSARO SOURCES SCRATCH

Copies the units of SOURCES to SCRATCH/source (SCRATCH removed first),
makes SCRATCH/MimeLib/MimeLib.Q4RProject over them with the three formats,
turns the outputs' implementation listings and map files on, builds it and
checks the pages. Each check is a function of CHECKS; more can be added there.
"""

import glob
import os
import re
import shutil
import subprocess
import sys

from check_environment import private_environment

TOOL, VESSARO, SOURCES, SCRATCH = sys.argv[1:5]
PROJECT_DIR = os.path.join(SCRATCH, "MimeLib")
PROJECT = os.path.join(PROJECT_DIR, "MimeLib.Q4RProject")
MAP_IDS = ("a-b", "a.b", "a_b", "idh_begin", "IDH_Type", "IDH_Unit", "IDH_Class")
failures = []


def fail(text):
    failures.append(text)
    print("FAIL: " + text)


def environment():
    return private_environment(SCRATCH)


def run(command):
    done = subprocess.run(command, env=environment(), capture_output=True, text=True, timeout=240)
    if done.returncode != 0:
        print(done.stdout + done.stderr)
        sys.exit("%s exited with %d" % (" ".join(command), done.returncode))
    return done.stdout


def make_and_build():
    shutil.rmtree(SCRATCH, ignore_errors=True)
    shutil.copytree(SOURCES, os.path.join(SCRATCH, "source"))
    made = run([TOOL, "project", "new", "-o", PROJECT, "--sources", os.path.join(SCRATCH, "source"),
                "--format", "PlainHTML", "--format", "HTMLHelp", "--format", "WinHelp"])
    if "master topic file" not in made:
        fail("project new names no master topic file: " + made)
    with open(PROJECT, encoding="utf-8") as f:
        text = f.read()
    # Every output with its implementation listings (and unit dependencies),
    # which project new turns on, the help files with their map files.
    text, count = re.subn(r'(<Property Name="(Implementation|BuildMapFiles)">)(No|Yes)<', r"\1Yes<", text)
    if count != 5:
        sys.exit("expected the settings Implementation and BuildMapFiles in the new project, found %d" % count)
    with open(PROJECT, "w", encoding="utf-8") as f:
        f.write(text)
    # Topics whose ids clash once made names, or leave a reserved word once
    # "IDH_" is stripped, for the map files.
    topics = os.path.join(PROJECT_DIR, "MimeLib.topics")
    with open(topics, encoding="utf-8") as f:
        text = f.read()
    extra = "".join('  <Topic ID="%s" Title="Map %s"><P>x</P></Topic>\n' % (id, id) for id in MAP_IDS)
    with open(topics, "w", encoding="utf-8") as f:
        f.write(text.replace("<QSHelpSource>\n", "<QSHelpSource>\n" + extra, 1))
    run([VESSARO, PROJECT, "-batch"])


def html_folder():
    tocs = glob.glob(os.path.join(PROJECT_DIR, "**", "MimeLib_toc.htm"), recursive=True)
    if len(tocs) != 1:
        sys.exit("expected one contents page MimeLib_toc.htm, found %s" % tocs)
    return os.path.dirname(tocs[0])


def page(name):
    path = os.path.join(html_folder(), name)
    if not os.path.isfile(path):
        fail("the plain HTML output has no page " + name)
        return ""
    with open(path, encoding="utf-8") as f:
        return f.read()


def text_of(html):
    """The text a reader sees: tags left out, references of the pages
    expanded, blanks collapsed."""
    text = re.sub(r"<(head|script|style)[\s>].*?</\1>", "", html, flags=re.I | re.S)
    text = re.sub(r"<[^>]*>", "", text)
    for reference, character in (("&lt;", "<"), ("&gt;", ">"), ("&quot;", '"'), ("&nbsp;", " "), ("&amp;", "&")):
        text = text.replace(reference, character)
    return " ".join(text.split())


def section(html, heading):
    """The page from the heading (h2) of that text to the next heading."""
    match = re.search(r"<h2[^>]*>\s*" + re.escape(heading) + r"\s*</h2>(.*?)(?=<h2|</body|$)", html, re.I | re.S)
    return match.group(1) if match else ""


def links(html):
    return re.findall(r'<a [^>]*href="([^"]*)"', html, re.I)


def check_class_pages():
    message = page("IDH_Class_TMimeMessage.htm")
    if "type TMimeMessage = class(TMimePart)" not in text_of(message):
        fail("the class page does not show the declaration type TMimeMessage = class(TMimePart)")
    if "IDH_Class_TMimePart.htm" not in links(message):
        fail("the class page does not link its ancestor TMimePart")
    methods = section(message, "Methods")
    if not re.search(r'<table[^>]*class="members"', methods, re.I):
        fail("the class page shows its methods in no member table")
    rows = re.findall(r"<tr[^>]*>(.*?)</tr>", methods, re.I | re.S)
    sizes = [row for row in rows if re.search(r">Size</a>", row, re.I)]
    if len(sizes) != 1:
        fail("the override Size shows %d times in the methods, not once" % len(sizes))
    elif "The size of the message with all its parts." not in text_of(sizes[0]):
        fail("the row of Size does not show its summary: " + text_of(sizes[0]))
    if not any(re.search(r">Clear</a>", row, re.I) and "Empties the part." in text_of(row) for row in rows):
        fail("the inherited Clear does not show with its summary")
    if "Inherited from TMimePart" not in text_of(methods):
        fail("the inherited methods are not grouped under their ancestor")

    part = page("IDH_Class_TMimePart.htm")
    if "type TMimePart = class(TInterfacedObject, IMeasured)" not in text_of(part):
        fail("the class page does not show the declaration with its interface")
    if "IDH_Interface_IMeasured.htm" not in links(part):
        fail("the class page does not link the interface it implements")
    if "TInterfacedObject" not in text_of(part):
        fail("the class page does not name its ancestor declared outside the library")
    for target in ("IDH_Class_TMimeMessage.htm", "IDH_Class_TAttachment.htm"):
        if target not in links(part):
            fail("the class page does not link its descendant " + target)


def check_unit_page():
    unit = page("IDH_Unit_MimeMessages.htm")
    uses = re.search(r"Uses:(.*?)</p>", unit, re.I | re.S)
    if not uses:
        fail("the unit page does not list the units it uses")
        return
    if "IDH_Unit_MimeParts.htm" not in links(uses.group(1)):
        fail("the unit page does not link the documented unit it uses")
    if "SysUtils" not in text_of(uses.group(1)):
        fail("the unit page does not name the unit it uses from outside the library")
    if "IDH_UnitDependencies_MimeMessages.htm" not in links(unit):
        fail("the unit page does not link its dependencies")


def check_listing():
    listing = text_of(page("IDH_TMimeMessage_Size.htm"))
    if "result := inherited Size; end;" not in listing or "End;" in listing:
        fail("the implementation listing does not read as written: " + listing)


def check_start_page():
    start = page("index.html")
    frames = dict((name, source) for name, source in
                  re.findall(r'<i?frame [^>]*name="([^"]*)"[^>]*src="([^"]*)"', start, re.I))
    if frames.get("contents") != "MimeLib_toc.htm":
        fail("the start page does not show the contents page: %s" % frames)
    first = frames.get("main", "")
    if not first or not os.path.isfile(os.path.join(html_folder(), first)):
        fail("the start page's frame main opens no page of the output: %r" % first)
    contents = page("MimeLib_toc.htm")
    targets = set(re.findall(r'<a [^>]*target="([^"]*)"', contents, re.I))
    if targets != {"main"}:
        fail("the contents page opens its pages in %s, not in the frame main" % targets)
    for target in ("IDH_Unit_MimeParts.htm", "IDH_Unit_MimeMessages.htm"):
        if target not in links(contents):
            fail("the contents page does not link " + target)


def check_other_outputs():
    if not glob.glob(os.path.join(PROJECT_DIR, "**", "MimeLib.chm"), recursive=True):
        fail("the HTML Help output wrote no MimeLib.chm")
    if not glob.glob(os.path.join(PROJECT_DIR, "**", "MimeMessages.rtf"), recursive=True):
        fail("the WinHelp output wrote no MimeMessages.rtf")


def check_links():
    """No dead link in the plain HTML or inside the compiled help file,
    whatever letter case the sources spell a reference in."""
    run([TOOL, "links", html_folder()])
    chm = glob.glob(os.path.join(PROJECT_DIR, "**", "MimeLib.chm"), recursive=True)
    if chm:
        run([TOOL, "links", os.path.dirname(chm[0]), "--chm", chm[0]])
    attachment = page("IDH_Class_TAttachment.htm")
    if "IDH_Class_TMimePart.htm" not in links(attachment):
        fail("the ancestor spelt TMimepart does not link the page of TMimePart")


def check_see_also():
    message = page("IDH_Class_TMimeMessage.htm")
    see_also = message.split("See also</H3>", 1)[1] if "See also</H3>" in message else ""
    if "IDH_Class_TMimePart.htm" not in links(see_also):
        fail("the see-also entry TMimepart is no link to TMimePart's page")
    if "IDH_Unit_MimeParts.htm" not in links(page("IDH_Unit_MimeMessages.htm")):
        fail("the unit's see-also entry MimeParts is no link")


def check_rtf_text():
    rtfs = glob.glob(os.path.join(PROJECT_DIR, "**", "MimeMessages.rtf"), recursive=True)
    if not rtfs:
        return
    with open(rtfs[0], "rb") as f:
        rtf = f.read().decode("latin-1")
    if "caf\\'e9" not in rtf.lower():
        fail("the RTF does not hold café as Windows-1252 (caf\\'e9)")
    if "\\'80" not in rtf and "\\u8364?" not in rtf:
        fail("the RTF does not hold the euro sign as \\'80 or \\u8364?")
    if "\xc3" in rtf:
        fail("the RTF holds UTF-8 bytes")


PASCAL_RESERVED = {"begin", "end", "type", "unit", "class", "interface", "implementation", "const", "var"}


def check_map_files():
    # The caches left out: the help compiler's input holds a map header of its own.
    cache = os.path.join(PROJECT_DIR, "LocalCache") + os.sep
    headers = [h for h in glob.glob(os.path.join(PROJECT_DIR, "**", "*.h"), recursive=True) if not h.startswith(cache)]
    units = [u for u in glob.glob(os.path.join(PROJECT_DIR, "**", "*.pas"), recursive=True) if not u.startswith(cache)]
    if not headers or not units:
        fail("the build wrote no map files (headers %s, units %s)" % (headers, units))
    for header in headers:
        names = []
        with open(header, encoding="latin-1") as f:
            names += re.findall(r"^#define\s+(\S+)", f.read(), re.M)
        if len(names) < len(MAP_IDS) or len(names) != len(set(n.lower() for n in names)):
            fail("the map header %s does not define each of the %d ids once: %s" % (header, len(MAP_IDS), names))
    for unit in units:
        with open(unit, encoding="latin-1") as f:
            constants = re.findall(r"^\s*(\w+)\s*=\s*\d+;", f.read(), re.M)
        if len(constants) < len(MAP_IDS) or len(constants) != len(set(c.lower() for c in constants)):
            fail("the map unit %s names a constant twice" % unit)
        if PASCAL_RESERVED & set(c.lower() for c in constants):
            fail("the map unit %s uses a reserved word as a name" % unit)


CHECKS = [check_class_pages, check_unit_page, check_listing, check_start_page, check_other_outputs, check_links,
          check_see_also, check_rtf_text, check_map_files]

make_and_build()
for check in CHECKS:
    check()
if failures:
    sys.exit("%d problems" % len(failures))
print("ok")
