#!/bin/sh
# 4 files of 128 MiB of CR LF lines (0 to 99 printable characters, fixed
# seed) merged against `cat`, page-cached, on the file system of BENCH_TMPDIR
# (default /tmp); with a second build, that build side by side in the same
# rounds, to see what a change costs. The output bytes are checked first.
# Like small_files.sh, the commands run in short rounds, one after the other,
# each round giving its own ratios, so a load that drifts on a shared machine
# touches every command alike; the median of the rounds' ratios is printed.
#
#   ./bench/large_files.sh build/bin/quorvel-merge [OTHER_BUILD/quorvel-merge]
set -eu

bench=$(cd "$(dirname "$0")" && pwd)

merge=$(realpath "$1")
other=${2:+$(realpath "$2")}
rounds=${BENCH_ROUNDS:-10}
for tool in hyperfine python3 perl; do
    command -v "$tool" >/dev/null || { echo "large files: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d "${BENCH_TMPDIR:-${TMPDIR:-/tmp}}/quorvel-large.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/crlf" "$work/out"
perl -e '
    srand(42);
    my $crlf = "";
    while (length($crlf) < 1048576) {
        $crlf .= join("", map { chr(32 + int(rand(95))) } 1 .. int(rand(100))) . "\r\n";
    }
    $crlf = substr($crlf, 0, rindex($crlf, "\n", 1048575) + 1);
    $crlf .= "x" x (1048574 - length($crlf)) . "\r\n";
    for my $n (1 .. 4) {
        open(my $out, ">", "$ARGV[0]/crlf/part$n.txt") or die;
        print $out $crlf for 1 .. 128;
        close $out or die;
    }' "$work"
sync
cd "$work"
for program in "$merge" $other; do
    "$program" --quiet --directory crlf
    cat crlf/part1.txt crlf/part2.txt crlf/part3.txt crlf/part4.txt | cmp - "crlf/merged file0.txt"
    rm -f "crlf/merged file0.txt"
done
echo "outputs equal cat's" >&2

uptime
for round in $(seq "$rounds"); do
    hyperfine -N -w 1 -r 5 --prepare "rm -f 'crlf/merged file0.txt' out/cat.txt" \
        --export-json "$work/round.json" \
        "sh -c 'cat crlf/part1.txt crlf/part2.txt crlf/part3.txt crlf/part4.txt > out/cat.txt'" \
        "$merge --directory crlf" ${other:+"$other --directory crlf"} >/dev/null 2>&1
    python3 "$bench/rounds.py" round "$work/round.json" >>"$work/rounds.txt"
    tail -n 1 "$work/rounds.txt"
done
uptime
python3 "$bench/rounds.py" summary "$work/rounds.txt"
