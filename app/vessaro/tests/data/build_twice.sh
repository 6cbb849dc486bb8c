#!/bin/sh
# Builds a project twice in batch mode with the program given, printing each
# build's exit code after its output; a file named third (the build record)
# is removed between the builds, so that the second runs in full:
# build_twice.sh PROGRAM PROJECT [FILE]
"$1" "$2" -batch
echo "exit $?"
if [ -n "$3" ]; then rm -f "$3"; fi
"$1" "$2" -batch
echo "exit $?"
