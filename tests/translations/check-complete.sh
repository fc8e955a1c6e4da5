#!/bin/sh
# Every text a person sees has its translation in every language file:
#   - each translations/quorvel_*.ts, brought up to date with the windows'
#     sources by lupdate in a copy, has no text left unfinished or empty;
#   - each po/*.po, merged with the texts xgettext finds in quorvel-merge's
#     sources and the engine's messages, has no text untranslated or fuzzy;
#   - every text of src/merge/base/messages.h (each marked QUORVEL_TEXT) is
#     among the texts of both, in the .ts files under its context
#     MergeMessages, where the window looks it up.
# lupdate and xgettext are run as the build runs them (update_translations,
# update_catalogues), so a text the tools would not find fails here.
#
#   check-complete.sh SOURCE_DIR LUPDATE
set -eu

source_dir=$1
lupdate=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-translations.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

cd "$source_dir"

# The texts of the engine's messages, one a line, as C strings spell them.
xgettext --from-code=UTF-8 --language=C++ --keyword=QUORVEL_TEXT:2 --no-location --no-wrap \
    -o - src/merge/base/messages.h |
    sed -n 's/^msgid "\(..*\)"$/\1/p' > "$work/engine-texts"
[ -s "$work/engine-texts" ] || fail "no texts found in src/merge/base/messages.h"

for ts in translations/quorvel_*.ts; do
    copy="$work/$(basename "$ts")"
    cp "$ts" "$copy"
    "$lupdate" -silent -I src -locations none -no-obsolete \
        -tr-function-alias QT_TRANSLATE_NOOP+=QUORVEL_TEXT \
        src/mainwindow src/help src/controls src/merge/base/messages.h -ts "$copy" >/dev/null
    if grep -q 'type="unfinished"\|<translation></translation>\|<translation/>' "$copy"; then
        fail "$ts: texts without a translation (run the update_translations target, then translate):"
        grep -B2 'type="unfinished"\|<translation></translation>\|<translation/>' "$copy" |
            sed -n 's:.*<source>\(.*\)</source>.*:    \1:p' >&2
    fi
    sed -n '/<name>MergeMessages<\/name>/,/<\/context>/p' "$copy" > "$work/engine-context"
    while IFS= read -r text; do
        grep -qF "<source>$text</source>" "$work/engine-context" ||
            fail "$ts lacks the engine's text '$text' in the context MergeMessages"
    done < "$work/engine-texts"
done

xgettext --from-code=UTF-8 --language=C++ --qt --keyword=CliText --keyword=TextToTranslate \
    --keyword=QUORVEL_TEXT:2 --no-location -o "$work/quorvel-merge.pot" \
    src/merge/base/messages.h src/cli/*.cpp
for po in po/*.po; do
    merged="$work/$(basename "$po")"
    msgmerge -q --no-wrap --no-location -o "$merged" "$po" "$work/quorvel-merge.pot"
    missing=$(msgattrib --untranslated --no-obsolete "$merged"; msgattrib --only-fuzzy --no-obsolete "$merged")
    if printf '%s\n' "$missing" | grep -q '^msgid "..*"'; then
        fail "$po: texts without a translation (run the update_catalogues target, then translate):"
        printf '%s\n' "$missing" | grep '^msgid' >&2
    fi
    msgfmt --check -o /dev/null "$merged" || fail "$po does not compile"
    while IFS= read -r text; do
        grep -qF "msgid \"$text\"" "$merged" || fail "$po lacks the engine's text '$text'"
    done < "$work/engine-texts"
done

exit "$failed"
