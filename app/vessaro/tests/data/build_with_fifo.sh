#!/bin/sh
# Copies the sample project to COPY with FILE (a name within it) a FIFO and
# builds the copy in batch mode; the build's output and exit code are the
# script's, and a build that waits on the FIFO is stopped after a while
# (exit 124). With PICTURE, a topic shows that picture too:
# build_with_fifo.sh PROGRAM SAMPLE COPY FILE [PICTURE]
program=$1
sample=$2
copy=$3
file=$4
rm -rf "$copy"
mkdir -p "$(dirname "$copy")"
cp -R "$sample" "$copy"
rm -f "$copy/$file"
mkdir -p "$(dirname "$copy/$file")"
mkfifo "$copy/$file"
if [ -n "$5" ]; then
    sed "s|<P>Make a canvas, add shapes, paint.</P>|<P>Make a canvas, add shapes, paint. <Img Src=\"$5\"/></P>|" \
        "$sample/SampleLib.topics" >"$copy/SampleLib.topics"
fi
timeout -k 5 120 "$program" "$copy/SampleLib.Q4RProject" -batch
result=$?
# No FIFO stays behind in the build tree.
if [ -p "$copy/$file" ]; then rm -f "$copy/$file"; fi
exit $result
