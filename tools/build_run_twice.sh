#!/bin/sh
# Runs `vessaro-tool build run` over a project twice in the same settings and
# prints only the second run's output and exit code:
# build_run_twice.sh VESSARO_TOOL APPDIR PROJECT
"$1" build run --appdir "$2" "$3" >/dev/null 2>&1
exec "$1" build run --appdir "$2" "$3"
