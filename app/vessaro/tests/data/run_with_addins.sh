#!/bin/sh
# Runs a copy of the program laid in SCRATCH/program (what lies beside the
# program linked in) with add-in libraries in its AddIns/Startup folder: the
# library ADDIN, a file named like a library that is none, and a FIFO named
# like one. MODE "batch" builds a copy of the sample in batch mode; MODE
# "picture" paints the window over the copy into SCRATCH/window.png and
# prints the lines of standard error that name add-ins, then what the
# message panel was given and emptied of (the trace), then what the picture
# is. A start that waits on the FIFO is stopped after a while
# (exit 124):
# run_with_addins.sh PROGRAM ADDIN SAMPLE SCRATCH MODE
program=$1
addin=$2
sample=$3
scratch=$4
mode=$5
rm -rf "$scratch"
mkdir -p "$scratch/program/AddIns/Startup"
beside=$(dirname "$program")
for entry in "$beside"/*; do
    name=$(basename "$entry")
    [ "$name" = "$(basename "$program")" ] || ln -s "$entry" "$scratch/program/$name"
done
# The program finds what lies beside it through its own file, links followed:
# a hard link (or a copy) stays in the scratch folder.
ln "$program" "$scratch/program/vessaro" 2>/dev/null || cp "$program" "$scratch/program/vessaro"
cp "$addin" "$scratch/program/AddIns/Startup/libmarker.so"
printf 'Notes about the add-ins, not a library.\n' >"$scratch/program/AddIns/Startup/notes.so"
mkfifo "$scratch/program/AddIns/Startup/pipe.so"
cp -R "$sample" "$scratch/sample"
project=$scratch/sample/$(basename "$sample").Q4RProject
if [ "$mode" = batch ]; then
    timeout -k 5 300 "$scratch/program/vessaro" "$project" -batch
    result=$?
else
    VESSARO_TRACE=stderr timeout -k 5 300 "$scratch/program/vessaro" --screenshot "$scratch/window.png" "$project" \
        2>"$scratch/stderr.txt"
    result=$?
    grep -v '^trace: ' "$scratch/stderr.txt" | grep -i 'add-in\|addins'
    grep '^trace: Message panel' "$scratch/stderr.txt"
    file "$scratch/window.png"
fi
rm -f "$scratch/program/AddIns/Startup/pipe.so"
exit $result
