#!/usr/bin/env bash
# Drives File > Backup Now (and Restore Now) of the real program from the keyboard, many times in a
# row, under a virtual display, and checks that the program comes back after each restart.
# Usage: restart_from_menu.sh <build dir> [display number] [rounds] [backup|restore|both]
# Needs Xvfb, openbox and xdotool. Exit status 0 when every round came back; the program's
# output and a screen shot of a failing round are left in the work folder it prints.
set -u
build=${1:?build dir}
display=:${2:-65}
rounds=${3:-20}
kind=${4:-both}
work=$(mktemp -d)
export XDG_DATA_HOME=$work/data DISPLAY=$display QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_DATA_HOME"

Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 & xvfb=$!
sleep 1
openbox >/dev/null 2>&1 & wm=$!
cleanup() { kill "$program" "$wm" "$xvfb" 2>/dev/null; wait 2>/dev/null; }
trap cleanup EXIT

# The window of a title, waited for up to 10 s (or $2 tenths of 5 s); its id or nothing.
window() {
    for _ in $(seq "${2:-50}"); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.2
    done
}
# Presses Return in the box of that title, when it shows.
answer() {
    local id; id=$(window "$1")
    [ -n "$id" ] || { echo "no box '$1'"; return 1; }
    xdotool windowactivate --sync "$id" key --clearmodifiers Return
}
main_window() { window "^Trimlog Vexa [0-9]"; }
# Closes the window of that title when it shows within about 2 s.
dismiss() {
    local id; id=$(window "$1" 10)
    [ -n "$id" ] && xdotool windowclose "$id"
}

# TRIMLOG_RUNNER runs the program under a tool, e.g. "gdb -batch -ex run -ex bt --args"; set
# MALLOC_PERTURB_=165 to make a use of freed memory fail at once.
${TRIMLOG_RUNNER:-} "$build/bin/trimlog" >"$work/program.log" 2>&1 & program=$!
sleep 3
# A fresh data folder: the first start offers the wizard and the tutorial selector; close both.
if id=$(window "Wizard") && [ -n "$id" ]; then xdotool windowactivate --sync "$id" key Escape; fi
dismiss "Tutorials"
sleep 1

failed=0
for round in $(seq "$rounds"); do
    case $kind in
        backup) item=b ;; restore) item=r ;; *) item=$([ $((round % 2)) -eq 1 ] && echo b || echo r) ;;
    esac
    [ "$round" -eq 1 ] && item=b # a restore needs a backup first
    mdi=$(main_window)
    [ -n "$mdi" ] || { echo "round $round: no main window"; failed=1; break; }
    xdotool windowactivate --sync "$mdi"
    # The File menu by its key, then the item by its letter: the menu's key handler runs the command.
    xdotool key --clearmodifiers alt+f; sleep 0.3
    xdotool key "$item"
    if [ "$item" = b ]; then
        dialog=$(window "Trimlog Vexa Backup")
        [ -n "$dialog" ] || { echo "round $round: no backup window"; failed=1; break; }
        xdotool windowactivate --sync "$dialog" key alt+n
        answer "Begin Backup" || { failed=1; break; }
        # A second round into the same folder asks about the earlier backup.
        if id=$(window "Previous Backup Exists" 5) && [ -n "$id" ]; then xdotool windowactivate --sync "$id" key y; fi
        answer "Backup Complete" || { failed=1; break; }
    else
        dialog=$(window "Trimlog Vexa Restore")
        [ -n "$dialog" ] || { echo "round $round: no restore window"; failed=1; break; }
        xdotool windowactivate --sync "$dialog" key alt+n
        answer "Continue with Restore" || { failed=1; break; }
        answer "Restore Complete" || { failed=1; break; }
    fi
    sleep 1
    if ! kill -0 "$program" 2>/dev/null; then
        echo "round $round: the program died"; failed=1; break
    fi
    [ -n "$(main_window)" ] || { echo "round $round: no main window came back"; failed=1; break; }
    echo "round $round ($item): came back"
done
[ "$failed" -eq 0 ] || import -window root "$work/failed.png" 2>/dev/null
echo "work folder: $work"
exit "$failed"
