# Shell helpers for tests that drive the program's windows in a real X
# server, sourced by the scripts that need them.

# Prints the id of the first visible window whose name matches PATTERN,
# waiting up to SECONDS. A search can fail while the web engine creates and
# drops its own windows (BadWindow), so a failed search is simply tried again.
# usage: wait_for_window PATTERN SECONDS
wait_for_window() {
    polls=0
    while [ "$polls" -lt $(($2 * 4)) ]; do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.25
        polls=$((polls + 1))
    done
    return 1
}

# Waits up to SECONDS until no visible window's name matches PATTERN.
# usage: wait_for_no_window PATTERN SECONDS
wait_for_no_window() {
    polls=0
    while [ "$polls" -lt $(($2 * 4)) ]; do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.25
        polls=$((polls + 1))
    done
    return 1
}
