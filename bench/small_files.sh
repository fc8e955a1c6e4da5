#!/bin/sh
# 20,000 files of 1 KiB (16 CR LF lines each) merged against `cat *.txt`,
# page-cached, on the file system of BENCH_TMPDIR (default /tmp). The
# output bytes are checked first. On a shared machine whose load drifts,
# one batch after another compares runs taken at different loads, so the
# commands run in short rounds of 8 runs each, one after the other, and each
# round gives its own ratio; the median of those ratios is printed last.
#
#   ./bench/small_files.sh build/bin/quorvel-merge [OTHER_BUILD/quorvel-merge]
set -eu

bench=$(cd "$(dirname "$0")" && pwd)

merge=$(realpath "$1")
other=${2:+$(realpath "$2")}
rounds=${BENCH_ROUNDS:-10}
for tool in hyperfine python3; do
    command -v "$tool" >/dev/null || { echo "small files: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d "${BENCH_TMPDIR:-${TMPDIR:-/tmp}}/quorvel-small.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/small" "$work/out"
perl -e '
    my $line = join("", map { chr(48 + $_ % 75) } 1 .. 62) . "\r\n";
    for my $n (1 .. 20000) {
        open(my $out, ">", sprintf("%s/small/f%05d.txt", $ARGV[0], $n)) or die;
        print $out $line x 16;
        close $out or die;
    }' "$work"
sync
cd "$work"
for program in "$merge" $other; do
    "$program" --quiet --directory small
    (cd small && cat f*.txt) | cmp - "small/merged file0.txt"
    rm -f "small/merged file0.txt"
done
echo "outputs equal cat's" >&2

uptime
for round in $(seq "$rounds"); do
    hyperfine -N -w 1 -r 8 --prepare "rm -f 'small/merged file0.txt' out/cat.txt" \
        --export-json "$work/round.json" \
        "sh -c 'cd small && cat *.txt > ../out/cat.txt'" \
        "$merge --directory small" ${other:+"$other --directory small"} >/dev/null 2>&1
    python3 "$bench/rounds.py" round "$work/round.json" >>"$work/rounds.txt"
    tail -n 1 "$work/rounds.txt"
done
uptime
python3 "$bench/rounds.py" summary "$work/rounds.txt"
