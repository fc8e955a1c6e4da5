#!/bin/sh
# Installs the built tree into a temporary prefix and checks it the way a
# user's desktop would use it: the file tree, the desktop entry and AppStream
# data, the installed command-line tool, and the installed desktop program
# opening its Tech Support page from beside itself.
#
# usage: check-install.sh BUILD_DIR VERSION   (VERSION: the project's, as 2.00)
set -eu

build_dir=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

# The tree.
for path in \
    lib/quorvel/quorvel lib/quorvel/quorvel-browser.so lib/quorvel/techsupport.htm \
    bin/quorvel bin/quorvel-merge \
    share/man/man1/quorvel-merge.1 \
    share/applications/example.quorvel.Quorvel.desktop \
    share/metainfo/example.quorvel.Quorvel.metainfo.xml \
    share/icons/hicolor/16x16/apps/quorvel.png \
    share/icons/hicolor/32x32/apps/quorvel.png \
    share/icons/hicolor/48x48/apps/quorvel.png \
    share/icons/hicolor/scalable/apps/quorvel.svg
do
    [ -e "$prefix/$path" ] || fail "$path is not installed"
done
[ -x "$prefix/lib/quorvel/quorvel" ] || fail "lib/quorvel/quorvel is not executable"
[ -x "$prefix/bin/quorvel-merge" ] || fail "bin/quorvel-merge is not executable"
# The web engine comes with the Tech Support module, never with the program.
objdump -p "$prefix/lib/quorvel/quorvel-browser.so" | grep -q 'NEEDED.*libQt6WebEngine' ||
    fail "the Tech Support module does not link the web engine"
if objdump -p "$prefix/lib/quorvel/quorvel" | grep -q 'NEEDED.*libQt6WebEngine'; then
    fail "the program links the web engine; only its Tech Support module should"
fi
[ "$(readlink "$prefix/bin/quorvel")" = "../lib/quorvel/quorvel" ] ||
    fail "bin/quorvel is not a relative link to ../lib/quorvel/quorvel"
for size in 16 32 48; do
    file "$prefix/share/icons/hicolor/${size}x${size}/apps/quorvel.png" |
        grep -q "PNG image data, $size x $size" || fail "the ${size}px icon is not ${size}x${size}"
done

desktop-file-validate "$prefix/share/applications/example.quorvel.Quorvel.desktop" ||
    fail "desktop entry does not validate"
appstreamcli validate --no-net --pedantic \
    "$prefix/share/metainfo/example.quorvel.Quorvel.metainfo.xml" >/dev/null ||
    fail "AppStream metadata does not validate"
grep -qF "release version=\"$version\"" \
    "$prefix/share/metainfo/example.quorvel.Quorvel.metainfo.xml" ||
    fail "AppStream metadata lacks release $version"

# The installed command-line tool merges for real.
data=$work/data
mkdir "$data"
printf 'head a\nline a\n' >"$data/a.txt"
printf 'head b\nline b\n' >"$data/b.txt"
"$prefix/bin/quorvel-merge" --directory "$data" --strip-after-first 1 >"$work/merge.out" ||
    fail "installed quorvel-merge failed"
printf 'head a\r\nline a\r\nline b\r\n' >"$work/expected"
cmp -s "$data/merged file0.txt" "$work/expected" || fail "installed quorvel-merge wrote wrong bytes"
grep -q "$data/merged file0.txt" "$work/merge.out" || fail "installed quorvel-merge did not name its output"

# The installed desktop program, started through bin/, finds techsupport.htm
# in its own directory: Help, Tech Support shows that page's title.
title=$(sed -n 's:.*<title>\(.*\)</title>.*:\1:p' "$prefix/lib/quorvel/techsupport.htm" | head -n 1)
[ -n "$title" ] || fail "techsupport.htm has no title"
xvfb-run -a -s '-screen 0 1280x1024x24' \
    sh "$(dirname "$0")/open-tech-support.sh" "$prefix/bin/quorvel" "$title" "$data" ||
    fail "Help, Tech Support did not show techsupport.htm from the installed program"

echo "install check passed"
