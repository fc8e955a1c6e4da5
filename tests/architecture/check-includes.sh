#!/bin/sh
# Fails when a part of the source includes a part it may not: the table of
# docs/ARCHITECTURE.md, kept here as the rules the build is held to.
# Usage: check-includes.sh SOURCE_DIR
set -eu
src="$1/src"
[ -d "$src/merge" ] || { echo "no sources under $src" >&2; exit 2; }

# The part a file belongs to: its folder under src, with the engine's
# folders named merge/<part>, and the engine's own top files "merge".
part_of() {
    case "$1" in
        merge/*/*) echo "${1%/*}" ;;
        */*) echo "${1%%/*}" ;;
        *) echo "" ;;
    esac
}

# Which parts each part may include besides itself.
allowed() {
    case "$1" in
        merge/base) echo "" ;;
        merge/text | merge/listing | merge/output) echo "merge/base" ;;
        merge/inputs) echo "merge/base merge/text merge/output" ;;
        merge) echo "merge/base merge/text merge/output merge/inputs" ;;
        cli) echo "merge merge/base merge/listing merge/output" ;;
        controls) echo "merge merge/base merge/listing merge/output" ;;
        help) echo "controls" ;;
        mainwindow) echo "help controls merge merge/base merge/listing merge/output" ;;
        *) echo "-" ;;
    esac
}

failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

for file in $(cd "$src" && find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | sort); do
    from=$(part_of "$file")
    rules=$(allowed "$from")
    [ "$rules" = "-" ] && { fail "$file: in no known part of the source"; continue; }

    # The engine and the command-line tool stay free of Qt; only the help
    # window's own library reaches the web engine.
    qt=$(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$src/$file" || true)
    case "$from" in
        merge | merge/* | cli)
            [ -z "$qt" ] || fail "$file: includes Qt: $qt" ;;
        help) ;;
        *)
            web=$(printf '%s\n' "$qt" | grep 'QtWebEngine\|<QWebEngine' || true)
            [ -z "$web" ] || fail "$file: includes the web engine: $web" ;;
    esac

    grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src/$file" \
        | sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1 \2/' \
        | while read -r line included; do
            [ -e "$src/$included" ] || continue # a file beside it or a generated one
            to=$(part_of "$included")
            [ "$to" = "$from" ] && continue
            case " $rules " in
                *" $to "*) ;;
                *) echo "$file:$line: $from may not include $included ($to)" ;;
            esac
        done > "${TMPDIR:-/tmp}/includes.$$"
    if [ -s "${TMPDIR:-/tmp}/includes.$$" ]; then
        cat "${TMPDIR:-/tmp}/includes.$$" >&2
        failures=$((failures + 1))
    fi
    rm -f "${TMPDIR:-/tmp}/includes.$$"
done

[ "$failures" -eq 0 ] || { echo "$failures file(s) break the include rules" >&2; exit 1; }
echo "every include follows the rules"
