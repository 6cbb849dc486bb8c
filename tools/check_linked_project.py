#!/usr/bin/env python3
"""A project whose folders and pictures are symbolic links to a folder beside
it builds without reading or writing anything there, and says which link it
refused; a text file named as a picture is refused too, while the real
pictures are still copied.

    check_linked_project.py VESSARO_TOOL APPDIR SAMPLE SCRATCH

Works in SCRATCH (removed first): a "victim" folder, and two copies of the
sample beside it. "folders" has its HTML pages, CHM images and WinHelp cache
folders linked into the victim folder: those outputs are not built.
"pictures" has a picture linked to a victim file, a text file named
Fake.png and pages showing the pictures, and the WinHelp RTF folder, made
during the build, linked into the victim folder: the RTF task fails.
The victim folder is compared before and after both builds.
"""

import os
import shutil
import subprocess
import sys

from check_environment import private_environment

TOOL, APPDIR, SAMPLE, SCRATCH = sys.argv[1:5]
VICTIM = os.path.join(SCRATCH, "victim")
PICTURES = ("Canvas", "Logo", "Secret", "Fake")


def snapshot(folder):
    """Every entry below folder with its bytes (or link target) and times."""
    entries = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            stat = os.lstat(path)
            if os.path.islink(path):
                content = "link " + os.readlink(path)
            elif os.path.isdir(path):
                content = "folder"
            else:
                with open(path, "rb") as f:
                    content = f.read()
            entries[os.path.relpath(path, folder)] = (content, stat.st_mtime_ns, stat.st_mode)
    return entries


def make_victim():
    for folder in ("pages", "images", "cache", "rtf"):
        os.makedirs(os.path.join(VICTIM, folder))
    with open(os.path.join(VICTIM, "secret.txt"), "w") as f:
        f.write("outside secret\n")
    # A page the HTML output writes, to be overwritten through the link.
    with open(os.path.join(VICTIM, "pages", "IDH_Class_TSmplCanvas.htm"), "w") as f:
        f.write("the victim's own page\n")


def copy_sample(name):
    project = os.path.join(SCRATCH, name)
    shutil.copytree(SAMPLE, project, symlinks=True)
    return project


def link(target, name):
    os.makedirs(os.path.dirname(name), exist_ok=True)
    os.symlink(target, name)


def build(project):
    env = private_environment(SCRATCH)
    done = subprocess.run([TOOL, "build", "run", "--appdir", APPDIR, os.path.join(project, "SampleLib.Q4RProject")],
                          capture_output=True, text=True, env=env, timeout=280)
    return done.returncode, done.stdout + done.stderr


def main():
    shutil.rmtree(SCRATCH, ignore_errors=True)
    os.makedirs(SCRATCH)
    make_victim()

    folders = copy_sample("folders")
    link(os.path.join(VICTIM, "pages"), os.path.join(folders, "HTML", "html"))
    link("../../victim/images", os.path.join(folders, "CHM", "images"))
    link(os.path.join(VICTIM, "cache"), os.path.join(folders, "LocalCache", "WinHelp"))

    pictures = copy_sample("pictures")
    link(os.path.join(VICTIM, "secret.txt"), os.path.join(pictures, "images", "Secret.png"))
    link(os.path.join(VICTIM, "rtf"), os.path.join(pictures, "LocalCache", "WinHelp", "rtf"))
    with open(os.path.join(pictures, "images", "Fake.png"), "w") as f:
        f.write("no picture, only its name\n")
    topics = os.path.join(pictures, "SampleLib.topics")
    with open(topics, encoding="utf-8") as f:
        text = f.read()
    shown = "".join(f'<P><Img Src="{name}"/></P>' for name in PICTURES)
    topic = f'<Topic ID="IDH_Pictures" Title="Pictures">{shown}</Topic>\n'
    text = text.replace("</QSHelpSource>", topic + "</QSHelpSource>")
    with open(topics, "w", encoding="utf-8") as f:
        f.write(text)

    before = snapshot(VICTIM)
    failures = []
    code, output = build(folders)
    if code != 1:
        failures.append(f"folders: exit code {code}, not 1")
    for name, linked in (("HTML", "HTML/html"), ("CHM", "CHM/images"), ("WinHelp", "LocalCache/WinHelp")):
        refusal = f'error: The output {name} is not built: "{os.path.join(folders, linked)}" leads outside {folders}'
        if refusal not in output:
            failures.append(f"folders: no error naming the link {linked}")

    code, output = build(pictures)
    if code != 1:
        failures.append(f"pictures: exit code {code}, not 1")
    secret = os.path.join(pictures, "images", "Secret.png")
    if f"The picture {secret} is a symbolic link leading outside the project folder" not in output:
        failures.append("pictures: no message naming the linked picture")
    rtf = os.path.join(pictures, "LocalCache", "WinHelp", "rtf")
    if f'"{rtf}" leads outside {pictures}' not in output or "RTF Files (WinHelp) status 5" not in output:
        failures.append("pictures: the RTF task did not fail naming the linked folder")
    fake = os.path.join(pictures, "images", "Fake.png")
    if f"copying image failed: Cannot read PNG image {fake}: not a PNG file" not in output:
        failures.append("pictures: no message refusing the fake picture")
    for output_images in ("HTML/html/images", "CHM/images"):
        written = os.path.join(pictures, output_images)
        found = sorted(os.listdir(written)) if os.path.isdir(written) else []
        for name in ("Canvas.png", "Logo.gif"):
            if name not in found:
                failures.append(f"pictures: {output_images} lacks {name}: {found}")
        for name in ("Secret.png", "Fake.png"):
            if name in found:
                failures.append(f"pictures: {output_images} holds {name}")

    if snapshot(VICTIM) != before:
        failures.append("the victim folder changed")
    if failures:
        print(output)
        sys.exit("\n".join(failures))
    print("nothing outside the project was read or written; every link and the fake picture were named")


if __name__ == "__main__":
    main()
