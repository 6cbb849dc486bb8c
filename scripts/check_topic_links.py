#!/usr/bin/env python3
"""Checks the links of help-source topic files against the topics they define.

Reads every *.topics file of the directory, prints one line per file with
the ids of the topics it defines ("<file>: <id> <id> ..."), then checks that
every <Jump ID="..."> of all files names a topic defined in one of them.
Prints "<N> links, all defined" and exits 0, or names each undefined id with
the file that links to it and exits 1.
"""

import argparse
import os
import re
import sys

TOPIC_ID = re.compile(r'<Topic\b[^>]*?\bID="([^"]*)"', re.IGNORECASE)
JUMP_ID = re.compile(r'<Jump\b[^>]*?\bID="([^"]*)"', re.IGNORECASE)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('directory')
    args = parser.parse_args(argv)
    defined = set()
    links = []
    for name in sorted(os.listdir(args.directory)):
        if not name.endswith('.topics'):
            continue
        with open(os.path.join(args.directory, name), encoding='utf-8', errors='replace') as f:
            text = f.read()
        ids = TOPIC_ID.findall(text)
        defined.update(ids)
        links += [(name, target) for target in JUMP_ID.findall(text)]
        print(f'{name}: {" ".join(ids)}')
    missing = [(name, target) for name, target in links if target not in defined]
    for name, target in missing:
        print(f'{name} links to undefined topic {target}')
    if missing:
        return 1
    print(f'{len(links)} links, all defined')
    return 0


if __name__ == '__main__':
    sys.exit(main())
