#!/bin/sh
# Run inside an X server: starts PROGRAM in DIR, chooses Help, Tech Support
# with the keyboard as a person would, and waits for a window titled TITLE.
#
# usage: open-tech-support.sh PROGRAM TITLE DIR
set -eu
program=$1
title=$2
cd "$3"

QT_QPA_PLATFORM=xcb "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

main=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quorvel$' | head -n 1)
xdotool windowfocus --sync "$main"
xdotool key --delay 200 alt+h Down Return

timeout 90 xdotool search --sync --name "^$title\$" >/dev/null
