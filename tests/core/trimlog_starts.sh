#!/bin/sh
# Runs the program on a first start: it must make the data folder with its data file, run the
# start-up (which writes the option set) and keep running with its main window until it is ended.
# The program runs from a copy beside the build's shipped folder, so that no tutorial selector
# next to it is started (and left running).
program=$1
home=$(mktemp -d) || exit 1
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/prefix/bin" "$home/prefix/share"
cp "$program" "$home/prefix/bin/trimlog" || exit 1
ln -s "$(cd "$(dirname "$program")/../share/trimlog" && pwd)" "$home/prefix/share/trimlog" || exit 1
XDG_DATA_HOME="$home/data" QT_QPA_PLATFORM=offscreen timeout 6 "$home/prefix/bin/trimlog" >"$home/output" 2>&1
status=$?
cat "$home/output"
[ "$status" -eq 124 ] || { echo "the program should have kept running (exit status $status)"; exit 1; }
[ -f "$home/data/trimlog/tlg.dat" ] || { echo "no data file was made"; exit 1; }
grep -q "UomID=1" "$home/data/trimlog/trimlog.ini" || { echo "the option set was not written"; exit 1; }
! grep -q "^Main: not available yet$" "$home/output" || { echo "the start-up is still pending"; exit 1; }
