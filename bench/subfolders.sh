#!/bin/sh
# The listing with subfolders: 100,000 files in 1,000 folders (100 each,
# three levels deep) listed by the engine (`quorvel-subfolder-bench list`,
# the listing quorvel-merge --recursive and the window use) against
# `find DIR -name '*.txt' | sort -V`, side by side in one hyperfine run, after
# checking that both list the same set of files. Target: at most 1.5 x
# find's time. Then the window, offscreen: opening the tree with Include
# Subfolders on against opening one folder holding 100,000 files.
# Inputs are generated in a temporary directory and removed at the end.
#
#   BUILD_DIR=build ./bench/subfolders.sh
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/${BUILD_DIR:-build}/bin
runs=${BENCH_RUNS:-10}
cmake -S "$root" -B "$root/${BUILD_DIR:-build}" -G Ninja -DQUORVEL_TOOLS=ON >/dev/null
cmake --build "$root/${BUILD_DIR:-build}" --target quorvel-subfolder-bench >/dev/null
command -v hyperfine >/dev/null || { echo "subfolders: hyperfine is missing (scripts/install-deps)" >&2; exit 1; }

work=$(mktemp -d "${BENCH_TMPDIR:-${TMPDIR:-/tmp}}/quorvel-subfolders.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

echo "Generating inputs in $work ..." >&2
# tree/gA/gB/dC/file N.txt: 10 x 10 x 10 folders of 100 files; flat/ holds
# 100,000 files in one folder. Empty files: the listing reads no content.
mkdir "$work/flat"
perl -e '
    my $n = 0;
    for my $a (1 .. 10) { for my $b (1 .. 10) { for my $c (1 .. 10) {
        my $dir = "$ARGV[0]/tree/g$a/g$b/d$c";
        system("mkdir", "-p", $dir) == 0 or die;
        for my $f (1 .. 100) {
            open(my $out, ">", "$dir/file $f.txt") or die;
            close $out;
            ++$n;
            open($out, ">", "$ARGV[0]/flat/file $n.txt") or die;
            close $out;
        }
    } } }' "$work"
find "$work/tree" >/dev/null # the folders in the cache

# The same set of names, and the engine's in natural order of the paths.
"$bin/quorvel-subfolder-bench" list "$work/tree" >"$work/listed.txt"
(cd "$work/tree" && find . -name '*.txt' | sed 's|^\./||') | LC_ALL=C sort >"$work/found.txt"
LC_ALL=C sort "$work/listed.txt" | cmp - "$work/found.txt" \
    || { echo "subfolders: the listing differs from find's" >&2; exit 1; }
[ "$(wc -l <"$work/listed.txt")" -eq 100000 ] \
    || { echo "subfolders: not 100,000 files listed" >&2; exit 1; }
[ "$(sed -n '1p;2p;101p' "$work/listed.txt" | tr '\n' '|')" = "g1/g1/d1/file 1.txt|g1/g1/d1/file 2.txt|g1/g1/d2/file 1.txt|" ] \
    || { echo "subfolders: the listing is not in natural order" >&2; exit 1; }
echo "The listing names the same 100,000 files as find, in natural order." >&2

echo "== Listing 100,000 files in 1,000 folders ($runs runs)"
hyperfine -w 2 -r "$runs" --export-json "$work/listing.json" \
    "find '$work/tree' -name '*.txt' | sort -V" \
    "'$bin/quorvel-subfolder-bench' list '$work/tree'"
find_s=$(sed -n 's/.*"median": *\([0-9.e+-]*\).*/\1/p' "$work/listing.json" | sed -n 1p)
list_s=$(sed -n 's/.*"median": *\([0-9.e+-]*\).*/\1/p' "$work/listing.json" | sed -n 2p)
awk -v find="$find_s" -v list="$list_s" 'BEGIN {
    printf "listing: engine %.1f ms, find | sort -V %.1f ms (medians), ratio %.2f (target at most 1.50)\n",
           list * 1000, find * 1000, list / find
}'

echo "== The window, offscreen: one folder of 100,000 files against the tree (${BENCH_WINDOW_RUNS:-5} runs)"
QT_QPA_PLATFORM=offscreen "$bin/quorvel-subfolder-bench" window "$work/flat" "$work/tree" \
    "${BENCH_WINDOW_RUNS:-5}" 2>&1 | grep -v 'propagateSizeHints\|XDG_RUNTIME_DIR' | tee "$work/window.txt"
if grep '^run' "$work/window.txt" | grep -v '(100000 files listed).*(100000 files listed)' >/dev/null; then
    echo "subfolders: the window did not list 100,000 files each time" >&2
    exit 1
fi
