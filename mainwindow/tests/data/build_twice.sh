#!/bin/sh
# Builds a project twice in batch mode with the program given, printing each
# build's exit code after its output: build_twice.sh PROGRAM PROJECT
"$1" "$2" -batch
echo "exit $?"
"$1" "$2" -batch
echo "exit $?"
