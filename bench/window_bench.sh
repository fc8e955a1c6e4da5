#!/bin/sh
# Benchmarks the main window on large directories against the command-line
# tool. Targets: listing 30,000 files plus Select All under 0.5 s; merging
# 20,000 files of 1 KiB through the window (off the GUI thread, the caption
# changing once per entry) within 1.1 x quorvel-merge. The window's merged
# file is first checked byte for byte against the tool's.
# Inputs are generated in a temporary directory and removed at the end.
#
#   BUILD_DIR=build ./bench/window_bench.sh
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/${BUILD_DIR:-build}/bin
runs=${BENCH_RUNS:-5}
# The window benchmark is built only with the tools turned on.
cmake -S "$root" -B "$root/${BUILD_DIR:-build}" -G Ninja -DQUORVEL_TOOLS=ON >/dev/null
cmake --build "$root/${BUILD_DIR:-build}" --target quorvel-window-bench quorvel-merge >/dev/null
for program in quorvel-window-bench quorvel-merge; do
    [ -x "$bin/$program" ] || { echo "window bench: build $program first ($bin)" >&2; exit 1; }
done
command -v hyperfine >/dev/null || { echo "window bench: hyperfine is missing (scripts/install-deps)" >&2; exit 1; }

work=$(mktemp -d "${BENCH_TMPDIR:-${TMPDIR:-/tmp}}/quorvel-window-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
mkdir "$work/list" "$work/merge"

echo "Generating inputs in $work ..." >&2
# 30,000 small matching files to list; 20,000 files of 1 KiB (16 lines of
# 62 characters and CR LF) to merge.
perl -e '
    for my $n (1 .. 30000) {
        open(my $out, ">", sprintf("%s/list/file %d.txt", $ARGV[0], $n)) or die;
        print $out "line\r\n";
        close $out or die;
    }
    my $line = join("", map { chr(48 + $_ % 75) } 1 .. 62) . "\r\n";
    for my $n (1 .. 20000) {
        open(my $out, ">", sprintf("%s/merge/f%05d.txt", $ARGV[0], $n)) or die;
        print $out $line x 16;
        close $out or die;
    }' "$work"
cat "$work"/merge/*.txt >/dev/null # page cache

echo "== The window, offscreen ($runs runs)"
# The offscreen platform warns about size hints for every window: noise.
QT_QPA_PLATFORM=offscreen "$bin/quorvel-window-bench" "$work/list" "$work/merge" "$runs" \
    "$work/window-merged.txt" 2>&1 | grep -v propagateSizeHints | tee "$work/window.txt"

"$bin/quorvel-merge" --directory "$work/merge" >/dev/null
cmp "$work/window-merged.txt" "$work/merge/merged file0.txt" \
    || { echo "window bench: the window's merged file differs from the tool's" >&2; exit 1; }
rm -f "$work/merge/merged file0.txt"
echo "The window's merged file equals the tool's, byte for byte."
# One change before the first entry and one after each: 20,001 changes from
# "Working........--" end on "Working........|".
if grep '^run' "$work/window.txt" | grep -v 'caption after: Working\.\.\.\.\.\.\.\.|$' >/dev/null; then
    echo "window bench: the caption did not change once per entry" >&2
    exit 1
fi

echo "== quorvel-merge on the same 20,000 files"
hyperfine --warmup 1 --runs "$runs" --export-json "$work/tool.json" \
    --prepare "rm -f '$work/merge/merged file0.txt'" \
    "'$bin/quorvel-merge' --directory '$work/merge'"

window_ms=$(sed -n 's/^median:.*merge \([0-9.]*\) ms.*/\1/p' "$work/window.txt")
tool_ms=$(sed -n 's/.*"median": *\([0-9.e+-]*\).*/\1/p' "$work/tool.json" | head -n 1)
awk -v window="$window_ms" -v tool="$tool_ms" 'BEGIN {
    printf "merge: window %.1f ms, tool %.1f ms (medians), ratio window / tool %.2f (target at most 1.10)\n",
           window, tool * 1000, window / (tool * 1000)
}'
