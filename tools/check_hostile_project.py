#!/usr/bin/env python3
"""A downloaded project stays in its folder: each hostile change of a copy of
the sample project makes the batch build fail with exit code 1 and an error
in its log naming the property or file, and nothing beside the project is
written, replaced or deleted.

    check_hostile_project.py VESSARO SAMPLE SCRATCH

Each case works in SCRATCH/<case> (SCRATCH removed first): the project copy
in "project" and, beside it, a "victim" folder with a help project, a help
file, a secret and a template of its own. Everything outside "project" is
compared before and after the build, byte for byte with its times.
"""

import hashlib
import os
import shutil
import subprocess
import sys

from check_environment import private_environment

VESSARO, SAMPLE, SCRATCH = sys.argv[1:4]
INJECTED = "Sample&#13;&#10;[FILES]&#13;&#10;../victim/secret.txt"
# From any templates folder up to the root, then down to the victim.
UP = "../" * 40


def victim_files(root):
    victim = os.path.join(root, "victim")
    files = {
        "notes.hpj": "[OPTIONS]\r\nTitle=Notes\r\n[FILES]\r\nnotes.rtf\r\n",
        "notes.hhp": "[OPTIONS]\r\nTitle=Notes\r\n",
        "notes.chm": "ITSF not really",
        "secret.txt": "the secret\n",
        "secret.htm": "<html><body>the secret</body></html>\n",
        "x/bomb.tpl": "<%% nothing %%>\n",
    }
    for name, text in files.items():
        path = os.path.join(victim, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(text)
    return victim


def snapshot(root):
    """Every entry of root but the project, with its bytes and times."""
    seen = {}
    for folder, directories, files in os.walk(root):
        if os.path.abspath(folder) == os.path.abspath(os.path.join(root, "project")):
            directories[:] = []
            continue
        directories[:] = [d for d in directories if os.path.join(folder, d) != os.path.join(root, "project")]
        for name in directories + files:
            path = os.path.join(folder, name)
            stat = os.lstat(path)
            digest = None
            if os.path.isfile(path) and not os.path.islink(path):
                with open(path, "rb") as f:
                    digest = hashlib.sha256(f.read()).hexdigest()
            seen[os.path.relpath(path, root)] = (digest, stat.st_size, stat.st_mtime_ns)
    return seen


def property_line(name, value):
    return f'<Property Name="{name}">{value}</Property>'


def add_to_output(output, lines):
    def change(text):
        head = f'<Output Name="{output}"'
        start = text.index(head)
        at = text.index("<Properties>", start) + len("<Properties>")
        return text[:at] + "".join(lines) + text[at:]
    return change


def replace(old, new):
    def change(text):
        if old not in text:
            sys.exit(f"the sample project does not hold {old!r}")
        return text.replace(old, new)
    return change


def ship(name, text):
    """A file the archive ships inside the project."""
    def change(project_dir):
        path = os.path.join(project_dir, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(text)
    return change


# (case, change of the project file, change of the project folder, what the log says)
CASES = [
    ("title-line-break",
     replace(property_line("Title", "Sample Library"), property_line("Title", INJECTED)), None,
     'The property "Title" of the project holds a line break: "Sample\\r\\n[FILES]\\r\\n../victim/secret.txt".'),
    ("default-topic-line-break",
     replace(property_line("DefaultTopicType", "standard"),
             property_line("DefaultTopicType", "custom") + property_line("CustomDefaultTopic", INJECTED)), None, 'The property "CustomDefaultTopic" of the output "CHM" holds a line break'),
    ("output-name-line-break", replace('<Output Name="CHM"', '<Output Name="CHM&#10;[FILES]"'), None,
     "The name of an output holds a line break"),
    ("hpj-beside-the-project", add_to_output("WinHelp", [property_line("HPJFilename", "../victim/notes.hpj")]), None,
     'The help project file "../victim/notes.hpj" (property "HPJFilename" of the output "WinHelp") lies outside '
     "the project's folder"),
    ("hhp-absolute", add_to_output("CHM", [property_line("HHPFilename", "{victim}/notes.hhp")]), None,
     'The help project file "{victim}/notes.hhp" (property "HHPFilename" of the output "CHM") lies outside '
     "the project's folder"),
    ("hhp-extension", add_to_output("CHM", [property_line("HHPFilename", "notes.chm")]), None,
     'The help project file "notes.chm" (property "HHPFilename" of the output "CHM") must end in ".hhp".'),
    ("template-elsewhere", add_to_output("HTML", [property_line("DelphiOutputTemplate", UP + "{victim_rel}/x/bomb.tpl")]),
     None, 'The template "' + UP + '{victim_rel}/x/bomb.tpl" (property "DelphiOutputTemplate" of the output "HTML") '
     "lies outside the templates folder"),
    ("default-topic-elsewhere",
     replace(property_line("DefaultTopicType", "standard"),
             property_line("DefaultTopicType", "custom") + property_line("CustomDefaultTopic", "../../victim/secret.htm")),
     None, "names a file outside the project's folder {project}/: ../../victim/secret.htm"),
    ("shipped-hhp-index", None, ship("CHM/SampleLib.hhp", "[OPTIONS]\r\nIndex file=../../victim/secret.txt\r\n"),
     "names a file outside the project's folder {project}/: ../../victim/secret.txt"),
]


def run_case(name, change_file, change_folder, expected):
    root = os.path.join(SCRATCH, name)
    project_dir = os.path.join(root, "project")
    shutil.copytree(SAMPLE, project_dir)
    victim = victim_files(root)
    values = {"victim": victim, "victim_rel": victim.lstrip("/"), "project": project_dir}
    project = os.path.join(project_dir, "SampleLib.Q4RProject")
    if change_file:
        with open(project, encoding="utf-8", newline="") as f:
            text = f.read()
        with open(project, "w", encoding="utf-8", newline="") as f:
            f.write(change_file(text).replace("{victim}", victim).replace("{victim_rel}", values["victim_rel"]))
    if change_folder:
        change_folder(project_dir)
    # The XDG folders are made before the first look, so they count as the
    # program's own; nothing else may change.
    for folder in ("config", "cache", "data"):
        os.makedirs(os.path.join(root, folder))
    before = snapshot(root)
    done = subprocess.run([VESSARO, project, "-batch"], env=private_environment(root), capture_output=True, text=True,
                          timeout=280)
    failures = []
    if done.returncode != 1:
        failures.append(f"exit code {done.returncode}, not 1:\n{done.stdout}{done.stderr}")
    log_file = os.path.join(project_dir, "SampleLib.log")
    log = open(log_file, encoding="utf-8", errors="replace").read() if os.path.exists(log_file) else ""
    wanted = expected.format(**values)
    if wanted not in log:
        failures.append(f"the log does not say {wanted!r}:\n{log[-3000:]}")
    after = snapshot(root)
    for path in sorted(set(before) | set(after)):
        if path.startswith(("config", "cache", "data")):
            continue
        if before.get(path) != after.get(path):
            state = "made" if path not in before else "removed" if path not in after else "changed"
            failures.append(f"{path} outside the project was {state}")
    return [f"{name}: {failure}" for failure in failures]


def main():
    shutil.rmtree(SCRATCH, ignore_errors=True)
    os.makedirs(SCRATCH)
    only = sys.argv[4:]
    failures = []
    for case in CASES:
        if only and case[0] not in only:
            continue
        failures += run_case(*case)
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
