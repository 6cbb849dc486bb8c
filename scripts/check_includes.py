#!/usr/bin/env python3
"""Checks that every #include "..." of the sources runs down the folder order.

usage: check_includes.py [ROOT] [--order FILE]

ROOT is the repository (default: the parent of this script's folder); the
order is read from FILE (default: ROOT/scripts/include_order.txt, which
explains its form). A header of a "qt" folder may be included only from a
"qt" folder, a program, tools or a test. A test may include the headers of
any test of its own subsystem (the fixtures of project/tests serve
project/qt/tests). Prints one line per include that
runs up or reaches into Qt, or per cycle between new subfolders, naming the
file and line; exits 1 when there is any, 0 otherwise.
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = ('.cpp', '.h')
TESTS = 'tests'
QT = 'qt'
# Folders besides "qt" ones and tests that may use a "qt" folder's headers.
QT_USERS = ('program', 'tools')


class Order:
    """The layers of each folder's subfolders, read from the order file."""

    def __init__(self, path):
        self.layers = {}  # folder ("" for the root) -> list of sets of names
        with open(path, encoding='utf-8') as f:
            for number, line in enumerate(f, 1):
                line = line.split('#', 1)[0].strip()
                if not line:
                    continue
                folder, sep, rest = line.partition(':')
                if not sep or not rest.strip():
                    raise SystemExit(f'{path}:{number}: expected "FOLDER: LAYER < LAYER ...": {line}')
                folder = folder.strip().strip('/')
                layers = [set(part.split()) for part in rest.split('<')]
                if any(not layer for layer in layers):
                    raise SystemExit(f'{path}:{number}: empty layer in: {line}')
                self.layers[folder] = layers

    def layers_of(self, folder):
        layers = self.layers.get(folder, [{'.'}, {'*'}])
        names = set().union(*layers)
        if '.' not in names:
            layers = [{'.'}] + layers
        if '*' not in names:
            layers = layers + [{'*'}]
        return layers

    def rank(self, folder, name):
        """The layer of name among folder's parts, and whether it stands for "*"."""
        layers = self.layers_of(folder)
        if name == TESTS:
            return len(layers), False
        for index, layer in enumerate(layers):
            if name in layer:
                return index, False
        for index, layer in enumerate(layers):
            if '*' in layer:
                return index, True
        raise AssertionError('no "*" layer')

    def describe(self, folder):
        return ' < '.join(' '.join(sorted(layer)) for layer in self.layers_of(folder))


def source_files(root):
    for directory, subdirs, files in os.walk(root):
        rel = os.path.relpath(directory, root)
        parts = [] if rel == '.' else rel.split(os.sep)
        subdirs[:] = sorted(d for d in subdirs
                            if not d.startswith(('.', 'build'))
                            and not (parts and parts[-1] == TESTS and d == 'data')
                            and not (parts == ['fuzz'] and d == 'corpus'))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield parts, '/'.join(parts + [name])


def check(root, order):
    problems = []
    top_folders = {d for d in os.listdir(root) if os.path.isdir(os.path.join(root, d))}
    star_edges = {}  # (folder, name, name) -> first include that made it
    for parts, path in source_files(root):
        with open(os.path.join(root, path), encoding='latin-1') as f:
            lines = f.readlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1).split('/')
            if len(target) < 2 or target[0] not in top_folders:
                continue  # a header of the system or a library, or beside the file
            target_parts = target[:-1]
            common = 0
            while (common < len(parts) and common < len(target_parts)
                   and parts[common] == target_parts[common]):
                common += 1
            if common == len(parts) and common == len(target_parts):
                continue  # the same folder
            if TESTS in parts and TESTS in target_parts and parts[0] == target_parts[0]:
                continue  # a test takes a fixture of another test of its subsystem
            folder = '/'.join(parts[:common])
            mine = parts[common] if common < len(parts) else '.'
            theirs = target_parts[common] if common < len(target_parts) else '.'
            my_rank, my_star = order.rank(folder, mine)
            their_rank, their_star = order.rank(folder, theirs)
            where = f'{path}:{number}: #include "{match.group(1)}"'
            if their_rank > my_rank:
                problems.append(f'{where} runs up: in {folder or "/"}, {mine} may not include '
                                f'{theirs} (order: {order.describe(folder)})')
            elif QT in target_parts and not may_use_qt(parts):
                problems.append(f'{where} reaches into Qt: a header of a qt folder is included only '
                                f'from a qt folder, a program, tools or a test')
            elif their_rank == my_rank and (my_star or their_star):
                star_edges.setdefault((folder, mine, theirs), where)
    problems.extend(cycles(star_edges))
    return problems


def may_use_qt(parts):
    return any(part in (QT, TESTS) or part in QT_USERS for part in parts)


def cycles(edges):
    """Cycles between folders of one layer that the order does not name."""
    graph = {}
    for (folder, mine, theirs) in edges:
        graph.setdefault((folder, mine), set()).add((folder, theirs))
    found = []
    state = {}

    def visit(node, stack):
        state[node] = 'open'
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 'open':
                loop = stack[stack.index(nxt):] + [nxt]
                folder = nxt[0] or '/'
                first = edges[(nxt[0], loop[-2][1], nxt[1])]
                found.append(f'{first}: closes a cycle in {folder}: '
                             + ' -> '.join(n[1] for n in loop)
                             + ' (order them in scripts/include_order.txt)')
            elif nxt not in state:
                visit(nxt, stack)
        stack.pop()
        state[node] = 'done'

    for node in sorted(graph):
        if node not in state:
            visit(node, [])
    return found


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('root', nargs='?', default=os.path.dirname(here))
    parser.add_argument('--order')
    args = parser.parse_args(argv)
    order = Order(args.order or os.path.join(args.root, 'scripts', 'include_order.txt'))
    problems = check(args.root, order)
    for problem in problems:
        print(problem)
    if problems:
        print(f'{len(problems)} include(s) against the folder order', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
