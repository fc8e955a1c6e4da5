#!/bin/sh
# Run inside an X server: starts PROGRAM in DIR, checks that its window
# carries WINDOW_CLASS (what a task bar matches with the desktop entry's
# StartupWMClass under X11; under Wayland it is the desktop id, which the
# Wayland check sees), chooses Help, Tech Support with the keyboard as a person
# would, and waits for a window titled TITLE.
#
# usage: open-tech-support.sh PROGRAM TITLE DIR WINDOW_CLASS
set -eu
program=$1
title=$2
window_class=$4
. "$(dirname "$0")/../support/x11_windows.sh"
cd "$3"

QT_QPA_PLATFORM=xcb "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

main=$(wait_for_window '^Quorvel$' 60)
# WM_CLASS(STRING) = "instance", "class"
class=$(xprop -id "$main" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
if [ "$class" != "$window_class" ]; then
    echo "FAIL: the window's class is '$class', the desktop entry's StartupWMClass '$window_class'" >&2
    exit 1
fi
# Keys sent before the window takes them are lost, so the choice is made
# again (it only brings the open window forward) until the page shows.
for attempt in 1 2 3; do
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    xdotool key --delay 200 alt+h Down Return
    wait_for_window "^$title\$" 40 >/dev/null && exit 0
done
echo "FAIL: Help, Tech Support did not show '$title'" >&2
exit 1
