#!/bin/sh
# Runs the program on a fresh, existing data folder: it must hand over to the start-up
# procedure and, while that is still pending, end with 0 and no window.
program=$1
home=$(mktemp -d) || exit 1
trap 'rm -rf "$home"' EXIT
mkdir "$home/trimlog"
output=$(XDG_DATA_HOME="$home" QT_QPA_PLATFORM=offscreen "$program" 2>&1)
status=$?
printf '%s\n' "$output"
[ "$status" -eq 0 ] || { echo "exit status $status"; exit 1; }
printf '%s\n' "$output" | grep -q "^Main: not available yet$" || { echo "Main was not called"; exit 1; }
[ -z "$(ls -A "$home/trimlog")" ] || { echo "an existing data folder must stay as it was"; exit 1; }
