#!/bin/sh
# Start-up of the main window against a bare Qt Widgets window (a list and a
# button) that the benchmark builds itself, side by side in one run, on an X
# server of its own (Xvfb). Targets: resident memory after start-up within
# 1.5 x the bare window's, time to first show within 1.2 x. Then Tech
# Support is opened and must still show its page.
#
#   BUILD_DIR=build ./bench/start_bench.sh
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/${BUILD_DIR:-build}/bin
runs=${BENCH_RUNS:-20}
# The benchmark's own program is built only with the tools turned on.
cmake -S "$root" -B "$root/${BUILD_DIR:-build}" -G Ninja -DQUORVEL_TOOLS=ON >/dev/null
cmake --build "$root/${BUILD_DIR:-build}" --target quorvel quorvel-start-bench >/dev/null
for program in quorvel quorvel-start-bench; do
    [ -x "$bin/$program" ] || { echo "start bench: build $program first ($bin)" >&2; exit 1; }
done
[ -e "$bin/quorvel-browser.so" ] || { echo "start bench: build quorvel-browser first" >&2; exit 1; }
for tool in hyperfine Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "start bench: $tool is missing (scripts/install-deps)" >&2; exit 1; }
done

work=$(mktemp -d "${BENCH_TMPDIR:-${TMPDIR:-/tmp}}/quorvel-start-bench.XXXXXX")
xvfb=""
cleanup() {
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
while [ ! -s "$work/display" ]; do sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb
# Chromium refuses its sandbox to root; the program keeps it for everyone else.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
# The windows open in an empty directory, so listing costs nothing.
mkdir "$work/empty"
cd "$work/empty"
bench="$bin/quorvel-start-bench"

# Middle value of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "Time to first show: process start to the window on the screen, then exit"
hyperfine --warmup 3 --runs "$runs" --export-csv "$work/time.csv" \
    -n bare "$bench bare quit" -n main "$bench main quit" >"$work/hyperfine.txt" 2>&1 ||
    { cat "$work/hyperfine.txt" >&2; exit 1; }
bare_ms=$(awk -F, '$1 == "bare" { printf "%.1f", $2 * 1000 }' "$work/time.csv")
main_ms=$(awk -F, '$1 == "main" { printf "%.1f", $2 * 1000 }' "$work/time.csv")
echo "  bare Qt window  $bare_ms ms (mean of $runs)"
echo "  main window     $main_ms ms"
echo "  ratio           $(ratio "$main_ms" "$bare_ms") x   (target <= 1.2)"

echo "Resident memory one second after the first show (median of 5)"
bare_kib=$(for i in 1 2 3 4 5; do "$bench" bare rss 2>/dev/null; done | median)
main_kib=$(for i in 1 2 3 4 5; do "$bench" main rss 2>/dev/null; done | median)
# The program itself, measured from outside the same way.
"$bin/quorvel" >/dev/null 2>&1 &
program=$!
for i in $(seq 100); do
    xdotool search --onlyvisible --name '^Quorvel$' >/dev/null 2>&1 && break
    sleep 0.1
done
sleep 1
program_kib=$(awk '/^VmRSS:/ { print $2 }' "/proc/$program/status")
program_libs=$(grep -c 'libQt6WebEngine' "/proc/$program/maps" || true)
kill "$program"
wait "$program" 2>/dev/null || true
echo "  bare Qt window  $bare_kib KiB"
echo "  main window     $main_kib KiB"
echo "  ratio           $(ratio "$main_kib" "$bare_kib") x   (target <= 1.5)"
echo "  quorvel itself  $program_kib KiB, web engine mappings: $program_libs"

echo "Help, Tech Support: from start to the page's title in the caption"
support_s=$( { /usr/bin/time -f '%e' "$bench" support rss >"$work/support.out"; } 2>&1 | tail -n 1)
echo "  shown after     $support_s s (start included), resident then $(cat "$work/support.out") KiB"
