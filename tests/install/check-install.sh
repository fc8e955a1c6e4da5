#!/bin/sh
# Installs the built tree into a temporary prefix and checks it the way a
# user's desktop would use it: the file tree, the desktop entry and AppStream
# data, the installed command-line tool, and the installed desktop program
# opening its Tech Support page from its shared files, its window matched to
# the desktop entry. Then builds the Debian package and checks it as a
# maintainer would: lintian, its fields and its files.
#
# usage: check-install.sh BUILD_DIR VERSION
set -eu

build_dir=$1
version=$2
work=$(mktemp -d)
# The program remembers its choices; here, not in the user's settings.
export XDG_CONFIG_HOME="$work/config"
prefix=$work/prefix

# cmake --install records what it installed in the build tree, where make
# uninstall reads it: the record of a real install is put back afterwards.
manifest=$build_dir/install_manifest.txt
if [ -f "$manifest" ]; then
    cp "$manifest" "$work/install_manifest.txt"
    trap 'mv "$work/install_manifest.txt" "$manifest"; rm -rf "$work"' EXIT
else
    trap 'rm -f "$manifest"; rm -rf "$work"' EXIT
fi

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

# The tree.
for path in \
    lib/quorvel/quorvel lib/quorvel/quorvel-browser.so share/quorvel/techsupport.htm \
    share/quorvel/techsupport.de.htm \
    bin/quorvel bin/quorvel-merge share/locale/de/LC_MESSAGES/quorvel-merge.mo \
    share/man/man1/quorvel.1.gz share/man/man1/quorvel-merge.1.gz \
    share/man/de/man1/quorvel.1.gz share/man/de/man1/quorvel-merge.1.gz \
    share/doc/quorvel/copyright share/doc/quorvel/changelog.gz \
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

# The desktop entry: valid, hands over folders and any number of files, and
# names the window class the program's windows carry (checked below).
entry=$prefix/share/applications/example.quorvel.Quorvel.desktop
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop entry does not validate: $report"
[ -z "$report" ] || fail "desktop-file-validate reports: $report"
key() { sed -n "s/^$1=//p" "$entry"; }
[ "$(key Exec)" = "quorvel %F" ] || fail "desktop entry: Exec is '$(key Exec)', not 'quorvel %F'"
[ "$(key MimeType)" = "inode/directory;text/plain;" ] ||
    fail "desktop entry: MimeType is '$(key MimeType)'"
window_class=$(key StartupWMClass)
[ -n "$window_class" ] || fail "desktop entry has no StartupWMClass"

# AppStream: the validator's pedantic pass reports nothing but two hints on
# the component id, which is the desktop id users' launchers know: its
# domain is the project's (quorvel.example), whose top-level domain the
# validator does not know, and its last part is capitalised.
metainfo=$prefix/share/metainfo/example.quorvel.Quorvel.metainfo.xml
report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) ||
    fail "AppStream metadata does not validate: $report"
unexplained=$(echo "$report" | grep -E '^[EWIP]: ' |
    grep -vE ': cid-maybe-not-rdns |: cid-contains-uppercase-letter ') || true
[ -z "$unexplained" ] || fail "appstreamcli reports: $unexplained"
grep -q "<release version=\"$version\"" "$metainfo" || fail "AppStream metadata lacks release $version"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "AppStream metadata lacks a content rating"
for picture in $(sed -n 's:.*<image>.*/docs/\(.*\)</image>.*:\1:p' "$metainfo"); do
    [ -f "$(dirname "$0")/../../docs/$picture" ] || fail "AppStream screenshot $picture is not in docs/"
done
grep -q '<screenshot type="default">' "$metainfo" || fail "AppStream metadata lacks screenshots"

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
# among its shared files: Help, Tech Support shows that page's title. Its
# window carries the desktop entry's window class.
title=$(sed -n 's:.*<title>\(.*\)</title>.*:\1:p' "$prefix/share/quorvel/techsupport.htm" | head -n 1)
[ -n "$title" ] || fail "techsupport.htm has no title"
xvfb-run -a -s '-screen 0 1280x1024x24' \
    sh "$(dirname "$0")/open-tech-support.sh" "$prefix/bin/quorvel" "$title" "$data" \
        "$window_class" ||
    fail "the installed program: see above"

# The Debian package.
package_dir=$work/package
(cd "$build_dir" && cpack -G DEB -B "$package_dir" >"$work/cpack.log" 2>&1) ||
    fail "cpack failed: $(tail -n 5 "$work/cpack.log")"
deb=$(ls "$package_dir"/quorvel_*.deb)
# lintian shows errors and warnings; the package's overrides explain the
# ones that stay.
report=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges') ||
    true
[ -z "$report" ] || fail "lintian reports: $report"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Version)" = "$version" ] || fail "package version is $(field Version), not $version"
# The program uses Qt's private interface, valid for the Qt it is built
# against only: the package depends on exactly that Qt's ABI, which the
# installed Qt provides.
abi=$(dpkg-query -W -f='${Provides}' libqt6core6 | grep -o 'qt6-base-abi (= [^)]*)')
field Depends | grep -qF "$abi" || fail "package does not depend on $abi: $(field Depends)"
field Recommends | grep -qx 'qt6-wayland, qt6-translations-l10n' ||
    fail "package does not recommend qt6-wayland and qt6-translations-l10n: $(field Recommends)"
dpkg-deb -c "$deb" >"$work/contents"
for path in usr/share/doc/quorvel/copyright usr/share/doc/quorvel/changelog.gz \
    usr/share/quorvel/techsupport.htm usr/lib/quorvel/quorvel-browser.so
do
    grep -q " \./$path\$" "$work/contents" || fail "the package lacks /$path"
done
if grep -q 'usr/lib/.*techsupport\.htm' "$work/contents"; then
    fail "the package puts the support page in /usr/lib"
fi

echo "install check passed"
