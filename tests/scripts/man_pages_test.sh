#!/bin/bash
# The manual pages as built: no complaint from groff, mandoc or man, a name
# line that whatis understands, every section a page is expected to have,
# the project version, and every option of the program's usage explained.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
export LC_ALL=C.UTF-8 MANWIDTH=200
for tool in groff mandoc man lexgrog; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed; skipping"; exit 77; }
done
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")

english=(NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES "EXIT STATUS" EXAMPLES "SEE ALSO")
spanish=(NOMBRE SINOPSIS DESCRIPCIÓN OPCIONES TECLAS ARCHIVOS "ESTADO DE SALIDA" EJEMPLOS
         "VÉASE TAMBIÉN")
pages=0
for program in ascensores ascensores-replay; do
    options=$("$BUILD/$program" --help | sed -n '/^$/q;p' | grep -o -- '--[a-z-]*' | sort -u)
    [[ -n $options ]] || fail "$program --help names no options"
    for language in en es; do
        if [[ $language == en ]]; then
            page=$BUILD/man/$program.1
            sections=("${english[@]}")
        else
            page=$BUILD/man/$language/$program.1
            sections=("${spanish[@]}")
        fi
        [[ -f $page && -f $page.gz ]] || fail "$page or its .gz was not built"
        cmp -s "$page" <(gzip -dc "$page.gz") || fail "$page.gz is not $page"
        pages=$((pages + 1))

        complaints=$(groff -ww -z -man "$page" 2>&1) || fail "groff failed on $page"
        [[ -z $complaints ]] || fail "groff on $page: $complaints"
        complaints=$(mandoc -T lint "$page" 2>&1) || fail "mandoc on $page: $complaints"
        complaints=$(man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
            fail "man failed on $page"
        [[ -z $complaints ]] || fail "man on $page: $complaints"
        whatis=$(lexgrog "$page") || fail "whatis cannot read the name line of $page"
        [[ $whatis == *"\"$program - "* ]] || fail "name line of $page: $whatis"

        text=$(man -l "$page" 2>/dev/null)
        for section in "${sections[@]}"; do
            grep -qx "$section" <<<"$text" || fail "$page has no section $section"
        done
        [[ $(tail -n 1 <<<"$text") == "ascensores $version "* ]] ||
            fail "$page does not carry the version $version: $(tail -n 1 <<<"$text")"
        synopsis=$(awk '/^(SYNOPSIS|SINOPSIS)$/ { on = 1; next } /^[^ ]/ { on = 0 } on' <<<"$text")
        for option in $options; do
            # The synopsis names it and an entry of its own explains it.
            grep -q -- "$option\b" <<<"$synopsis" || fail "the synopsis of $page lacks $option"
            grep -Eq -- "^ {7}$option( |$)" <<<"$text" || fail "$page does not explain $option"
        done
    done
done
echo "$pages manual pages clean, complete and up to date"
