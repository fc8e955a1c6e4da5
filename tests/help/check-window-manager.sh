#!/bin/sh
# Starts the program under Xvfb with the openbox window manager and checks
# the help windows as a desktop shows them:
#   - the About box is centred in the screen's work area, its frame counted;
#   - the Tech Support window starts maximized and keeps its close box, and
#     the close box closes it, also with the focus in the page.
# With SHOT_DIR given, saves help-about.png and help-browser.png there.
# Exits 77 (skipped) only when Xvfb or openbox is not installed.
#
# usage: check-window-manager.sh PROGRAM [SHOT_DIR]
set -eu

program=$(realpath "$1")
shots=${2:+$(realpath -m "$2")}

for tool in Xvfb openbox; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

fail() { echo "FAIL: $*" >&2; exit 1; }

# The web engine's sandbox refuses to start as root and would end the whole
# program; as root, the program must see to that itself, as it does when a
# person runs it so.
[ "$(id -u)" -ne 0 ] || unset QTWEBENGINE_DISABLE_SANDBOX

work=$(mktemp -d)
# The program remembers its choices; here, not in the user's settings.
export XDG_CONFIG_HOME="$work/config"
pids=""
cleanup() {
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# A display of its own: Xvfb picks a free number and writes it to fd 3.
# Xvfb and openbox get up to a minute each: on a busy machine running tests
# side by side they have taken more than ten seconds to start.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids="$!"
waited=0
until [ -s "$work/display" ]; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt 600 ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
done
DISPLAY=:$(cat "$work/display")
export DISPLAY

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids="$pids $!"
waited=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt 600 ] || fail "openbox did not start: $(cat "$work/openbox.log")"
done

. "$(dirname "$0")/../support/x11_windows.sh"

# The window's frame as left top width height: its inner area (xwininfo)
# grown by the frame the window manager reports (_NET_FRAME_EXTENTS).
frame_of() {
    set -- "$1" "$(xwininfo -id "$1")" "$(xprop -id "$1" _NET_FRAME_EXTENTS)"
    x=$(echo "$2" | sed -n 's/.*Absolute upper-left X: *\(-\{0,1\}[0-9]*\).*/\1/p')
    y=$(echo "$2" | sed -n 's/.*Absolute upper-left Y: *\(-\{0,1\}[0-9]*\).*/\1/p')
    w=$(echo "$2" | sed -n 's/.*Width: *\([0-9]*\).*/\1/p')
    h=$(echo "$2" | sed -n 's/.*Height: *\([0-9]*\).*/\1/p')
    # "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    extents=$(echo "$3" | sed -n 's/.*= *//p' | tr -d ' ')
    [ -n "$extents" ] || fail "the window manager gave window $1 no frame extents"
    l=$(echo "$extents" | cut -d, -f1)
    r=$(echo "$extents" | cut -d, -f2)
    t=$(echo "$extents" | cut -d, -f3)
    b=$(echo "$extents" | cut -d, -f4)
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# The work area: the screen less panels, "left top width height".
work_area() {
    xprop -root _NET_WORKAREA | sed -n 's/.*= *//p' | tr -d ' ' | cut -d, -f1-4 | tr , ' '
}

shoot() {
    [ -n "$shots" ] || return 0
    mkdir -p "$shots"
    import -window root "$shots/$1"
}

mkdir "$work/files"
cd "$work/files"
QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids="$pids $program_pid"
main=$(wait_for_window '^Quorvel$' 60) || fail "the main window did not appear"

# Help, About: the first command of the Help menu. Keys sent before the
# window takes them are lost, so the choice is made again until it shows.
about=""
for attempt in 1 2 3; do
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    xdotool key --delay 200 alt+h Return
    about=$(wait_for_window '^Quorvel - About$' 20) && break
done
[ -n "$about" ] || fail "Help, About did not open the About box"
sleep 1 # the window manager's placement, then the program's own
set -- $(frame_of "$about")
frame_left=$1 frame_top=$2 frame_width=$3 frame_height=$4
set -- $(work_area)
area_left=$1 area_top=$2 area_width=$3 area_height=$4
# Centred: the frame's margins to the work area differ by at most a pixel.
margin_left=$((frame_left - area_left))
margin_right=$((area_left + area_width - frame_left - frame_width))
margin_top=$((frame_top - area_top))
margin_bottom=$((area_top + area_height - frame_top - frame_height))
echo "About box frame ${frame_width}x${frame_height} at $frame_left,$frame_top;" \
     "margins left $margin_left right $margin_right top $margin_top bottom $margin_bottom"
[ "$((margin_left - margin_right))" -ge -1 ] && [ "$((margin_left - margin_right))" -le 1 ] ||
    fail "the About box is not centred across: margins $margin_left and $margin_right"
[ "$((margin_top - margin_bottom))" -ge -1 ] && [ "$((margin_top - margin_bottom))" -le 1 ] ||
    fail "the About box is not centred down: margins $margin_top and $margin_bottom"
shoot help-about.png
xdotool windowactivate --sync "$about" 2>/dev/null || true
xdotool key Return # OK has the focus
wait_for_no_window '^Quorvel - About$' 20 || fail "OK did not close the About box"

# Help, Tech Support: the second command. The caption becomes the page's title.
title=$(sed -n 's:.*<title>\(.*\)</title>.*:\1:p' "$(dirname "$program")/techsupport.htm" | head -n 1)
[ -n "$title" ] || fail "techsupport.htm has no title"
browser=""
for attempt in 1 2 3; do
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    xdotool key --delay 200 alt+h Down Return
    browser=$(wait_for_window "^$title\$" 60) && break
done
[ -n "$browser" ] || fail "Help, Tech Support did not show techsupport.htm"
sleep 1
state=$(xprop -id "$browser" _NET_WM_STATE)
echo "Tech Support $state"
case "$state" in *_NET_WM_STATE_MAXIMIZED_VERT*) ;; *) fail "Tech Support is not maximized: $state" ;; esac
case "$state" in *_NET_WM_STATE_MAXIMIZED_HORZ*) ;; *) fail "Tech Support is not maximized: $state" ;; esac
set -- $(frame_of "$browser")
[ "$1 $2 $3 $4" = "$(work_area)" ] ||
    fail "the maximized Tech Support frame ($*) does not fill the work area ($(work_area))"
actions=$(xprop -id "$browser" _NET_WM_ALLOWED_ACTIONS)
case "$actions" in *_NET_WM_ACTION_CLOSE*) ;; *) fail "Tech Support has no close box: $actions" ;; esac
# Out of the task bar: a utility window that stands for the program's window
# group (WM_TRANSIENT_FOR), which task bars leave out, or one that asks to be
# left out outright; and still the window with the keyboard focus.
kind=$(xprop -id "$browser" _NET_WM_WINDOW_TYPE WM_TRANSIENT_FOR)
echo "Tech Support $kind"
case "$state $kind" in
*_NET_WM_STATE_SKIP_TASKBAR*) ;;
*_NET_WM_WINDOW_TYPE_UTILITY*"WM_TRANSIENT_FOR(WINDOW): window id"*) ;;
*) fail "Tech Support would be listed in a task bar: $state $kind" ;;
esac
[ "$(xdotool getactivewindow 2>/dev/null)" = "$browser" ] ||
    fail "Tech Support opened without the keyboard focus"
shoot help-browser.png

# A click into the page gives the focus to the page itself, as a reader's
# does. The close box, at the right end of the title bar, then closes the
# window and leaves the main window open.
frame_right=$(($1 + $3))
xdotool mousemove $(($1 + $3 / 2)) $(($2 + $4 * 2 / 3)) click 1
sleep 1
xdotool mousemove $((frame_right - 10)) $(($2 + 10)) click 1
wait_for_no_window "^$title\$" 20 || fail "the close box did not close Tech Support"
sleep 1
kill -0 "$program_pid" 2>/dev/null || fail "the program ended as Tech Support closed"
xdotool search --onlyvisible --name '^Quorvel$' >/dev/null 2>&1 ||
    fail "closing Tech Support closed the main window"
echo "window manager check passed"
