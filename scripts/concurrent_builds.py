#!/usr/bin/env python3
"""Builds copies of a project side by side, as one user would, and judges
how the builds bear each other.

usage: concurrent_builds.py --vessaro PROGRAM --tool PROGRAM --sample DIR
                            --scratch DIR [--rounds N] [--timeout SECONDS]

Each round makes fresh copies of the sample project in the scratch folder
and starts at once: a build of each of four copies ("vessaro PROJECT
-batch" for two, "vessaro-tool build run PROJECT" for the others) and two
builds of a fifth copy (one with each program). All share the user's
caches (the XDG folders of the environment). Every build of the four must
succeed; of the two, one must build and the other either stop at once
saying that a build of the project is running (exit code 1) or, when it
started after the first had finished, find nothing changed (exit code 0).

Then two checks that need no luck with timing: while this script holds the
project's lock, both programs refuse to build it; once a process that held
the lock was killed, a build succeeds.

Prints a line per round and per check; exits 1 on the first fault, with the
outputs of the builds involved. A build that runs longer than the timeout
is killed and counts as a fault, so the script never hangs.
"""

import argparse
import fcntl
import os
import shutil
import signal
import subprocess
import sys
import time

RUNNING = 'is already running'
NOTHING_CHANGED = 'Nothing changed since the last build'


class Build:
    def __init__(self, name, command):
        self.name = name
        self.command = command
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        start_new_session=True)
        self.output = ''
        self.code = None

    def wait(self, deadline):
        try:
            out, _ = self.process.communicate(timeout=max(1.0, deadline - time.monotonic()))
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            out, _ = self.process.communicate()
            self.code = 'timeout'
        else:
            self.code = self.process.returncode
        self.output = out.decode('utf-8', 'replace')

    def describe(self):
        return '--- %s: %s (exit %s)\n%s' % (self.name, ' '.join(self.command), self.code, self.output)


def fail(text, builds=()):
    print('FAULT: ' + text)
    for build in builds:
        print(build.describe())
    sys.exit(1)


def build_command(args, program, project):
    if program == 'vessaro':
        return [args.vessaro, project, '-batch']
    return [args.tool, 'build', 'run', project]


def copy_sample(args, folder):
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(args.sample, folder, symlinks=True)
    return os.path.join(folder, os.path.basename(project_file(args.sample)))


def project_file(folder):
    for name in sorted(os.listdir(folder)):
        if name.endswith('.Q4RProject'):
            return os.path.join(folder, name)
    fail('no project file in ' + folder)


def run_round(args, number):
    folder = os.path.join(args.scratch, 'round%d' % number)
    shutil.rmtree(folder, ignore_errors=True)
    projects = [copy_sample(args, os.path.join(folder, 'p%d' % i)) for i in range(1, 5)]
    same = copy_sample(args, os.path.join(folder, 'same'))
    builds = []
    for i, project in enumerate(projects):
        program = 'vessaro' if i % 2 == 0 else 'tool'
        builds.append(Build('p%d/%s' % (i + 1, program), build_command(args, program, project)))
    # Which program comes first changes from round to round.
    pair_programs = ['vessaro', 'tool'] if number % 2 else ['tool', 'vessaro']
    pair = [Build('same/%s' % program, build_command(args, program, same)) for program in pair_programs]
    deadline = time.monotonic() + args.timeout
    for build in builds + pair:
        build.wait(deadline)
    for build in builds:
        if build.code != 0:
            fail('round %d: the build of a project of its own failed' % number, [build])
    built = [build for build in pair if build.code == 0 and NOTHING_CHANGED not in build.output]
    refused = [build for build in pair if build.code == 1 and RUNNING in build.output]
    skipped = [build for build in pair if build.code == 0 and NOTHING_CHANGED in build.output]
    if len(built) != 1 or len(refused) + len(skipped) != 1:
        fail('round %d: of two builds of one project, not one built and the other refused or up to date'
             % number, pair)
    print('round %d: 4 of 4 projects built; one project: 1 built, 1 %s' %
          (number, 'refused as running' if refused else 'up to date'))


def check_held_lock_refuses(args):
    folder = os.path.join(args.scratch, 'held')
    project = copy_sample(args, folder)
    os.makedirs(os.path.join(folder, 'LocalCache'), exist_ok=True)
    with open(os.path.join(folder, 'LocalCache', 'Build.lock'), 'a') as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        deadline = time.monotonic() + args.timeout
        for program in ('vessaro', 'tool'):
            build = Build('held/' + program, build_command(args, program, project))
            build.wait(deadline)
            if build.code != 1 or RUNNING not in build.output:
                fail('a build of a project whose lock is held did not stop saying so', [build])
    if os.path.exists(os.path.join(folder, 'CHM')) or os.path.exists(os.path.join(folder, 'HTML')):
        fail('a refused build wrote output')
    print('held lock: both programs refused')


def check_dead_holder_holds_nothing(args):
    folder = os.path.join(args.scratch, 'dead')
    project = copy_sample(args, folder)
    os.makedirs(os.path.join(folder, 'LocalCache'), exist_ok=True)
    lock_file = os.path.join(folder, 'LocalCache', 'Build.lock')
    holder = subprocess.Popen(
        [sys.executable, '-c',
         'import fcntl, sys, time\n'
         'f = open(sys.argv[1], "a"); fcntl.flock(f, fcntl.LOCK_EX)\n'
         'print("held", flush=True); time.sleep(600)\n', lock_file],
        stdout=subprocess.PIPE)
    if holder.stdout.readline().strip() != b'held':
        fail('the lock holder did not start')
    holder.kill()
    holder.wait()
    build = Build('dead/tool', build_command(args, 'tool', project))
    build.wait(time.monotonic() + args.timeout)
    if build.code != 0:
        fail('a build after the lock holder was killed did not succeed', [build])
    print('killed holder: the next build succeeded')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--vessaro', required=True)
    parser.add_argument('--tool', required=True)
    parser.add_argument('--sample', required=True)
    parser.add_argument('--scratch', required=True)
    parser.add_argument('--rounds', type=int, default=3)
    parser.add_argument('--timeout', type=float, default=240)
    args = parser.parse_args()
    os.makedirs(args.scratch, exist_ok=True)
    started = time.monotonic()
    for number in range(1, args.rounds + 1):
        run_round(args, number)
    check_held_lock_refuses(args)
    check_dead_holder_holds_nothing(args)
    print('ok (%.0f s)' % (time.monotonic() - started))


if __name__ == '__main__':
    main()
