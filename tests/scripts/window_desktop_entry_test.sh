#!/bin/bash
# The menu entry of an install whose prefix is given only at install time:
# it validates, names the installed program by its full path (quoted where
# the path needs it), has its icon
# in every size of the hicolor theme, and started as the menu would start it
# the program opens its window, with the same icon, and ends on Escape.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
. "$SOURCE/tests/scripts/xvfb_session.sh"

need_xvfb xdotool xprop desktop-file-validate identify cmake

prefix="$WORK/prefix"
cmake --install "$BUILD" --prefix "$prefix" >"$WORK/install.log" || { cat "$WORK/install.log" >&2; fail "install failed"; }
entry="$prefix/share/applications/ascensores.desktop"
[[ -f $entry ]] || fail "no menu entry at $entry"
# Clean: no error, no warning, not even a hint.
complaints=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $complaints"
[[ -z $complaints ]] || fail "desktop-file-validate: $complaints"

exec_line=$(grep '^Exec=' "$entry")
[[ $exec_line == "Exec=$prefix/bin/ascensores --documents %f" ]] || fail "the entry says $exec_line"
# It opens the report files, whose type the install registers with its name
# and the program's icon.
[[ $(grep '^MimeType=' "$entry") == "MimeType=application/x-ascensores-report;" ]] ||
    fail "the entry opens $(grep '^MimeType=' "$entry")"
mime="$prefix/share/mime/packages/ascensores.xml"
[[ -f $mime ]] || fail "no MIME type at $mime"
python3 - "$mime" <<'PY' || fail "the MIME type file is not what the file manager needs"
import sys, xml.etree.ElementTree as tree
ns = {"m": "http://www.freedesktop.org/standards/shared-mime-info"}
kind = tree.parse(sys.argv[1]).getroot().find("m:mime-type", ns)
assert kind.get("type") == "application/x-ascensores-report"
assert kind.find("m:comment", ns).text == "Informe de ascensores"
assert kind.find("m:icon", ns).get("name") == "ascensores"
assert [g.get("pattern") for g in kind.findall("m:glob", ns)] == ["*.elv"]
PY
if command -v update-mime-database >/dev/null; then
    # The database built from it tells a .elv file by its name.
    cp -r "$prefix/share/mime" "$WORK/mime"
    update-mime-database "$WORK/mime" >"$WORK/mime.log" 2>&1 ||
        { cat "$WORK/mime.log" >&2; fail "update-mime-database refuses the type"; }
    grep -q '^application/x-ascensores-report:\*\.elv$' "$WORK/mime/globs" ||
        fail "the MIME database does not tell *.elv: $(cat "$WORK/mime/globs")"
fi
[[ -x $prefix/bin/ascensores ]] || fail "$prefix/bin/ascensores is not there"
[[ $(grep '^Icon=' "$entry") == "Icon=ascensores" ]] || fail "the entry names no icon ascensores"

for size in 16 22 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x$size/apps/ascensores.png"
    [[ -f $icon ]] || fail "no $size px icon"
    [[ $(identify -format '%wx%h' "$icon") == "${size}x$size" ]] || fail "$icon is not $size px square"
done
[[ -f $prefix/share/icons/hicolor/scalable/apps/ascensores.svg ]] || fail "no scalable icon"

# A prefix with a blank: the path is quoted as the entry format asks.
spaced="$WORK/with space"
cmake --install "$BUILD" --prefix "$spaced" >"$WORK/install2.log" || { cat "$WORK/install2.log" >&2; fail "install failed"; }
spaced_entry="$spaced/share/applications/ascensores.desktop"
[[ $(grep '^Exec=' "$spaced_entry") == "Exec=\"$spaced/bin/ascensores\" --documents %f" ]] ||
    fail "with a blank in the prefix the entry says $(grep '^Exec=' "$spaced_entry")"
complaints=$(desktop-file-validate "$spaced_entry" 2>&1) || fail "desktop-file-validate: $complaints"
[[ -z $complaints ]] || fail "desktop-file-validate: $complaints"

# Started by its entry's command from a folder with no logo: the program and
# its installed data find each other. The user's files are a fake home whose
# user-dirs.dirs names the documents folder; the reports go to "Ascensores"
# in it, made by the first save, and none to the folder it was started in.
start_xvfb
mkdir "$WORK/run" "$WORK/home" "$WORK/config"
printf '# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR="$HOME/Mis documentos"\n' \
    >"$WORK/config/user-dirs.dirs"
read -ra command <<<"${exec_line#Exec=}"
# Started from the menu: no file, so the field code goes away.
[[ ${command[-1]} == %f ]] || fail "the entry's command does not end in %f"
unset 'command[-1]'
HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" start_program "$WORK/run" "${command[@]}"
icon_property=$(xprop -id "$WINDOW" _NET_WM_ICON)  # the pixels follow the first line
icon_property=${icon_property%%$'\n'*}
[[ $icon_property == *"Icon (64 x 64)"* ]] || fail "the window's icon: $icon_property"
[[ ! -e "$WORK/home/Mis documentos" ]] || fail "the documents folder was made before any save"
# Ended by Escape: once the program is gone it has handled the save.
keys g Escape
wait_program 20
[[ $STATUS == 0 ]] || fail "exit status $STATUS after Escape"
report="$WORK/home/Mis documentos/Ascensores/PRUEBA1.elv"
[[ -s $report ]] || fail "no report in $report: $(find "$WORK/home" "$WORK/run")"
grep -q "Obra:        Obra" "$report" || fail "the report in $report is not the form's"
[[ ! -s $WORK/run/stdout.txt ]] || fail "unexpected output: $(cat "$WORK/run/stdout.txt")"
[[ -z $(find "$WORK/run" -name '*.elv') ]] || fail "a report went to the folder the menu started it in"

# A double click on a report file: the entry's command with the file for %f.
# The file's last report opens and the next save goes on in the same file,
# not in the documents folder.
mkdir "$WORK/files"
(cd "$WORK/files" && timeout 30 "$BUILD/ascensores-replay" --keys 'lOTRA<Enter>g') ||
    fail "ascensores-replay could not write a report"
HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" \
    start_program "$WORK/run" "${command[@]}" "$WORK/files/OTRA.elv"
keys g Escape
wait_program 20
[[ $STATUS == 0 ]] || fail "exit status $STATUS after Escape on an opened report"
[[ $(LC_ALL=C grep -c RESULTADOS "$WORK/files/OTRA.elv") == 2 ]] ||
    fail "the report was not saved on in the file the double click opened"
[[ ! -e "$WORK/home/Mis documentos/Ascensores/OTRA.elv" ]] ||
    fail "the opened report was saved in the documents folder"
echo "the installed menu entry validates, has its icons, starts the program and opens a report file"
