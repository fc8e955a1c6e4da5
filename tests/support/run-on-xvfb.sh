#!/bin/sh
# Runs a test program on a display of its own (Xvfb, no window manager) with
# the X11 platform, for what the offscreen platform cannot do: a drag and
# drop that the X server carries, driven by xdotool as a person's mouse.
# Exits 77 (skipped) only when Xvfb or xdotool is not installed.
#
# usage: run-on-xvfb.sh PROGRAM [ARGUMENT...]
set -eu

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free number and writes it to fd 3; on a busy machine it has
# taken more than ten seconds to start.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
waited=0
until [ -s "$work/display" ]; do
    sleep 0.1
    waited=$((waited + 1))
    if [ "$waited" -ge 600 ]; then
        echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
        exit 1
    fi
done

DISPLAY=:$(cat "$work/display") QT_QPA_PLATFORM=xcb "$@"
