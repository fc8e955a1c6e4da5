#!/bin/sh
# Runs COMMAND as a Wayland client of a headless weston started for it alone
# (its own runtime directory and socket), with Qt's Wayland plugin and no X
# display to fall back on. Where the compositor cannot start, says why on one
# line and exits with 77, which CTest counts as skipped.
#
# usage: under-weston.sh COMMAND [ARGUMENT...]
set -u

runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=quorvel-wayland
weston=""
stop() {
    if [ -n "$weston" ]; then
        kill "$weston" 2>/dev/null
        wait "$weston" 2>/dev/null
    fi
    rm -rf "$runtime"
}
trap stop EXIT

skip() {
    echo "SKIPPED: the Wayland check needs a compositor: $*"
    exit 77
}

command -v weston >/dev/null 2>&1 || skip "weston is not installed (scripts/install-deps test)"
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=$socket --idle-time=0 \
    >"$runtime/weston.log" 2>&1 &
weston=$!
tries=0
until [ -S "$runtime/$socket" ]; do
    tries=$((tries + 1))
    if ! kill -0 "$weston" 2>/dev/null || [ "$tries" -gt 200 ]; then
        skip "weston did not start: $(tail -n 3 "$runtime/weston.log" | tr '\n' ' ')"
    fi
    sleep 0.1
done

unset DISPLAY
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$@"
