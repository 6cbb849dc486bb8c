#!/bin/sh
# A damaged record of the per-user parsed-unit cache is a cache miss: after a
# build of a copy of the sample, the stored unit of SmplBase is cut short and
# the routine bodies of SmplShapes too; the next build (of
# another output, so that every unit is loaded and every topic file made)
# succeeds (exit 0) with one warning for each, and the build after it finds
# sound records.
#   check_damaged_unit_cache.sh TOOL APPDIR CMAKE COPY_SCRIPT SAMPLE TARGET
set -u
tool=$1 appdir=$2 cmake=$3 copy=$4 sample=$5 target=$6
"$cmake" -DSOURCE="$sample" -DTARGET="$target" -P "$copy" || exit 1
project=$target/SampleLib.Q4RProject
cache=$XDG_CACHE_HOME/vessaro/GlobalCache/DelphiUnit.dat
"$tool" build run --appdir "$appdir" "$project" --output HTML > /dev/null 2>&1 || { echo "first build failed"; exit 1; }
sqlite3 "$cache" "UPDATE DelphiUnit SET Interface = substr(Interface, 1, length(Interface) / 2) WHERE Unitname = 'SmplBase';
UPDATE DelphiUnit SET Implementation = substr(Implementation, 1, length(Implementation) / 2) WHERE Unitname = 'SmplShapes';" || exit 1
echo "damaged"
"$tool" build run --appdir "$appdir" "$project" --output CHM > "$target/second.txt" 2>&1
code=$?
grep "damaged record" "$target/second.txt"
echo "second build: exit $code"
"$tool" build run --appdir "$appdir" "$project" --output WinHelp > "$target/third.txt" 2>&1
echo "third build: $(grep -c "damaged record" "$target/third.txt") damaged"
