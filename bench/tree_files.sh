#!/bin/sh
# 100,000 tiny files in 1,000 folders (gA/gB/dC, 100 each) listed and merged
# by `quorvel-merge --recursive` against
# `find . -name '*.txt' | sort -V | xargs cat`, page-cached, on the file
# system of BENCH_TMPDIR (default /tmp). The output bytes are checked first.
# Like small_files.sh, the commands run in short rounds (4 runs each), one
# after the other, and each round gives its own ratio; the median of those
# ratios is printed last.
#
#   ./bench/tree_files.sh build/bin/quorvel-merge [OTHER_BUILD/quorvel-merge]
set -eu

bench=$(cd "$(dirname "$0")" && pwd)

merge=$(realpath "$1")
other=${2:+$(realpath "$2")}
rounds=${BENCH_ROUNDS:-10}
for tool in hyperfine python3 perl; do
    command -v "$tool" >/dev/null || { echo "tree files: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d "${BENCH_TMPDIR:-${TMPDIR:-/tmp}}/quorvel-tree.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/out"
"$bench/make_tree" "$work/tree"
sync
cd "$work"
reference="cd tree && find . -name '*.txt' | sort -V | xargs cat"
sh -c "$reference" > out/reference.txt
for program in "$merge" $other; do
    "$program" --quiet --recursive --directory tree
    cmp out/reference.txt "tree/merged file0.txt"
    rm -f "tree/merged file0.txt"
done
rm -f out/reference.txt
echo "outputs equal find | sort -V | xargs cat's" >&2

uptime
for round in $(seq "$rounds"); do
    hyperfine -N -w 1 -r 4 --prepare "rm -f 'tree/merged file0.txt' out/cat.txt" \
        --export-json "$work/round.json" \
        "sh -c \"$reference > ../out/cat.txt\"" \
        "$merge --recursive --directory tree" \
        ${other:+"$other --recursive --directory tree"} >/dev/null 2>&1
    python3 "$bench/rounds.py" round "$work/round.json" >>"$work/rounds.txt"
    tail -n 1 "$work/rounds.txt"
done
uptime
python3 "$bench/rounds.py" summary "$work/rounds.txt"
