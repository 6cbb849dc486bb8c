#!/bin/sh
# The pictures of vessaro-screens are those of a fresh installation: the
# user's own settings do not reach them. Stores a company name and a folder
# in the user's settings (the XDG directories this runs with), paints the
# global settings page, paints it again with no user settings at all, and
# says whether the two pictures are the same:
# screens_fresh_settings.sh TOOL SCREENS SCRATCH
tool=$1
screens=$2
scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch/own" "$scratch/none"
"$tool" settings set CompanyName "Someone Else's Company" >/dev/null || exit 1
"$tool" settings set DefaultUnitDocDir /home/someone/own/unitdocs >/dev/null || exit 1
"$screens" "$scratch/own" explorer_global_settings || exit 1
XDG_CONFIG_HOME=$scratch/none/config XDG_DATA_HOME=$scratch/none/data XDG_CACHE_HOME=$scratch/none/cache \
    "$screens" "$scratch/none" explorer_global_settings || exit 1
if cmp -s "$scratch/own/explorer_global_settings.png" "$scratch/none/explorer_global_settings.png"; then
    echo "the same picture"
else
    echo "the pictures differ"
fi
