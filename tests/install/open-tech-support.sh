#!/bin/sh
# Run inside an X server: starts PROGRAM in DIR, chooses Help, Tech Support
# with the keyboard as a person would, and waits for a window titled TITLE.
#
# usage: open-tech-support.sh PROGRAM TITLE DIR
set -eu
program=$1
title=$2
cd "$3"

# Prints the id of the first visible window whose name matches, waiting up
# to SECONDS for it. A search can fail while the web engine creates and drops
# its own windows (BadWindow), so a failed search is simply tried again.
wait_for_window() {
    pattern=$1
    seconds=$2
    polls=0
    while [ "$polls" -lt $((seconds * 2)) ]; do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.5
        polls=$((polls + 1))
    done
    return 1
}

QT_QPA_PLATFORM=xcb "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

main=$(wait_for_window '^Quorvel$' 60)
# Keys sent before the window takes them are lost, so the choice is made
# again (it only brings the open window forward) until the page shows.
for attempt in 1 2 3; do
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    xdotool key --delay 200 alt+h Down Return
    wait_for_window "^$title\$" 40 >/dev/null && exit 0
done
exit 1
