#!/bin/sh
# Benchmarks the main window on large directories against the command-line
# tool. Targets: listing 30,000 files plus Select All under 0.5 s; merging
# 20,000 files of 1 KiB, and 4 files of 128 MiB, through the window (off the
# GUI thread, the caption changing once per entry, the progress bar kept up)
# within 1.1 x quorvel-merge; quorvel-merge with --progress within 1.02 x
# itself without it. Each merged file is first checked byte for byte
# against the tool's.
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

# The large case: 4 files of 128 MiB of CR LF lines 0 to 99 characters long
# (fixed seed, as bench/run makes them). The window, with its progress bar,
# against the tool; and the tool with its progress line against the tool
# without it.
mkdir "$work/large"
perl -e '
    srand(42);
    my $crlf = "";
    while (length($crlf) < 1048576) {
        $crlf .= join("", map { chr(32 + int(rand(95))) } 1 .. int(rand(100))) . "\r\n";
    }
    for my $n (1 .. 4) {
        open(my $out, ">", "$ARGV[0]/large/part$n.txt") or die;
        print $out $crlf for 1 .. 128;
        close $out or die;
    }' "$work"
cat "$work"/large/*.txt >/dev/null # page cache

echo "== The window on 4 x 128 MiB, offscreen ($runs runs)"
QT_QPA_PLATFORM=offscreen "$bin/quorvel-window-bench" "$work/large" "$work/large" "$runs" \
    "$work/window-large.txt" 2>&1 | grep -v propagateSizeHints | tee "$work/window-large.out"
"$bin/quorvel-merge" --directory "$work/large" >/dev/null
cmp "$work/window-large.txt" "$work/large/merged file0.txt" \
    || { echo "window bench: the window's merged file differs from the tool's" >&2; exit 1; }
rm -f "$work/large/merged file0.txt"
# With its progress line the tool writes the same bytes, and the line.
"$bin/quorvel-merge" --progress --directory "$work/large" >/dev/null 2>"$work/progress.txt"
cmp "$work/window-large.txt" "$work/large/merged file0.txt" \
    || { echo "window bench: the tool's merged file with --progress differs" >&2; exit 1; }
grep -q '100 %' "$work/progress.txt" \
    || { echo "window bench: --progress showed no progress line" >&2; exit 1; }
rm -f "$work/window-large.txt" "$work/large/merged file0.txt"
echo "The window's and the tool's merged files are equal, with and without --progress."

echo "== quorvel-merge on 4 x 128 MiB, without and with --progress"
hyperfine --warmup 1 --runs "$runs" --export-json "$work/large.json" \
    --prepare "rm -f '$work/large/merged file0.txt'" \
    "'$bin/quorvel-merge' --directory '$work/large'" \
    "'$bin/quorvel-merge' --progress --directory '$work/large' 2>/dev/null"

window_large_ms=$(sed -n 's/^median:.*merge \([0-9.]*\) ms.*/\1/p' "$work/window-large.out")
plain_s=$(sed -n 's/.*"median": *\([0-9.e+-]*\).*/\1/p' "$work/large.json" | sed -n 1p)
progress_s=$(sed -n 's/.*"median": *\([0-9.e+-]*\).*/\1/p' "$work/large.json" | sed -n 2p)
awk -v window="$window_large_ms" -v plain="$plain_s" -v progress="$progress_s" 'BEGIN {
    printf "4 x 128 MiB: window %.1f ms, tool %.1f ms, ratio window / tool %.2f (target at most 1.10)\n",
           window, plain * 1000, window / (plain * 1000)
    printf "4 x 128 MiB: tool with --progress %.1f ms, ratio with / without %.3f (target at most 1.02)\n",
           progress * 1000, progress / plain
}'
