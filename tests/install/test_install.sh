#!/usr/bin/env bash
# The game as a user installs it: configured with only the game, built and installed into a
# temporary prefix, the installed tree checked, and the installed binary started from an
# empty folder under Xvfb with a temporary HOME, where it shows its intro and saves into the
# player's data folder. Then the command line, a missing display and missing pictures.
#
# Usage: test_install.sh SOURCE_DIR CMAKE
set -u
SKIP=77
HERE=$(cd "$(dirname "$0")" && pwd)
SCREENS=$HERE/../screens

if [ "${1:-}" != "--inner" ]; then
    [ $# -eq 2 ] || { echo "usage: $0 SOURCE_DIR CMAKE"; exit 2; }
    for tool in xvfb-run xdotool xprop import desktop-file-validate appstreamcli /usr/bin/python3; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit $SKIP; }
    done
    exec timeout 600 xvfb-run -a -s "-screen 0 800x800x24" "$0" --inner "$(cd "$1" && pwd)" "$2"
fi

SOURCE=$2
CMAKE=$3
WORK=$(mktemp -d /tmp/vorlan_install_XXXXXX)
PREFIX=$WORK/prefix
APP=io.github.vorlan.Vorlan
PID=
cleanup() {
    [ -n "$PID" ] && kill "$PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# shellcheck source=../screens/xvfb_drive.sh
source "$SCREENS/xvfb_drive.sh"

# ---- build and install the game alone ----
"$CMAKE" -S "$SOURCE" -B "$WORK/build" -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DVORLAN_TESTS=OFF -DVORLAN_TOOLS=OFF >"$WORK/configure.log" 2>&1 ||
    { cat "$WORK/configure.log"; fail "configure"; }
"$CMAKE" --build "$WORK/build" -j 4 >"$WORK/build.log" 2>&1 || { tail -30 "$WORK/build.log"; fail "build"; }
TARGETS=$("$CMAKE" --build "$WORK/build" --target help | sed -n 's/^\.\.\. //p' | tr '\n' ' ')
for t in test_ bench_ vorlan-soak make_corpus fuzz_; do
    case " $TARGETS" in *" $t"*) fail "with tests and tools off, $t is still configured" ;; esac
done
"$CMAKE" --install "$WORK/build" >"$WORK/install.log" 2>&1 || { cat "$WORK/install.log"; fail "install"; }

# ---- the installed tree ----
[ -x "$PREFIX/bin/vorlan" ] || fail "no bin/vorlan"
DATA=$PREFIX/share/vorlan
for f in "$SOURCE"/assets/*.bmp "$SOURCE"/assets/*.txt; do
    cmp -s "$f" "$DATA/$(basename "$f")" || fail "share/vorlan/$(basename "$f") is not installed"
done
desktop-file-validate "$PREFIX/share/applications/$APP.desktop" || fail "the desktop entry"
appstreamcli validate --no-net "$PREFIX/share/metainfo/$APP.metainfo.xml" >"$WORK/as.log" 2>&1 ||
    { cat "$WORK/as.log"; fail "the metainfo"; }
for side in 16 22 24 32 48 64 128 256; do
    png=$PREFIX/share/icons/hicolor/${side}x${side}/apps/$APP.png
    size=$(identify -format '%wx%h' "$png" 2>/dev/null)
    [ "$size" = "${side}x${side}" ] || fail "icon $png is '$size'"
done
[ -s "$PREFIX/share/icons/hicolor/scalable/apps/$APP.svg" ] || fail "no scalable icon"
MAN=$PREFIX/share/man/man6/vorlan.6
grep -q '^\.TH VORLAN 6' "$MAN" || fail "no manual page vorlan.6"
grep -q "$DATA" "$MAN" || fail "the manual page does not name the data folder"
grep -q 'GPL-3.0-or-later' "$MAN" || fail "the manual page does not name the licence"
grep -q 'GNU GENERAL PUBLIC LICENSE' "$PREFIX/share/doc/vorlan/LICENSE" || fail "no LICENSE"
# The table server comes with the game: its program, manual page and systemd unit.
[ -x "$PREFIX/bin/vorlan-server" ] || fail "no bin/vorlan-server"
grep -q '^\.TH VORLAN-SERVER 6' "$PREFIX/share/man/man6/vorlan-server.6" ||
    fail "no manual page vorlan-server.6"
grep -q "^ExecStart=$PREFIX/bin/vorlan-server " "$PREFIX/lib/systemd/system/vorlan-server.service" ||
    fail "no systemd unit for vorlan-server"
"$PREFIX/bin/vorlan-server" --help | grep -q -- '--port N' || fail "vorlan-server --help"

# ---- the command line ----
# expect STATUS STDOUT_PATTERN STDERR_LINES ARGS...: the installed binary's answer.
expect() {
    local status=$1 out=$2 lines=$3
    shift 3
    (cd "$WORK" && "$PREFIX/bin/vorlan" "$@" >"$WORK/out.txt" 2>"$WORK/err.txt")
    local got=$?
    [ "$got" -eq "$status" ] || fail "vorlan $* ended with $got, not $status"
    grep -q -- "$out" "$WORK/out.txt" || [ -z "$out" ] || fail "vorlan $* printed: $(cat "$WORK/out.txt")"
    [ -n "$out" ] || [ ! -s "$WORK/out.txt" ] || fail "vorlan $* printed on stdout"
    [ "$(wc -l <"$WORK/err.txt")" -eq "$lines" ] || fail "vorlan $* said on stderr: $(cat "$WORK/err.txt")"
}
expect 0 '^vorlan 1\.0\.0$' 0 --version
expect 0 '^vorlan 1\.0\.0$' 0 -v
expect 0 '^Usage: vorlan' 0 --help
expect 0 '^Usage: vorlan' 0 -h
expect 2 '' 1 --bogus
expect 2 '' 1 save.txt

# ---- the installed game under Xvfb, from an empty folder ----
mkdir -p "$WORK/home" "$WORK/empty"
PICTURES=$DATA
(cd "$WORK/empty" && exec env -u XDG_DATA_HOME HOME="$WORK/home" "$PREFIX/bin/vorlan" \
    >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") &
PID=$!
# The class the desktop entry's StartupWMClass names.
find_window --classname '^vorlan$'
# The task bar shows the game's icon, and the desktop's compositor is left alone.
xprop -id "$WID" _NET_WM_ICON | grep -q 'Icon (64 x 64)' || fail "the window shows no icon"
if xprop -id "$WID" _NET_WM_BYPASS_COMPOSITOR | grep -q '= 1'; then
    fail "the window turns the compositor off"
fi
# The intro's own picture, not only its grey cover: its top rows show from the first frame on.
wait_for 30 '[ "$screen" = intro ]'
/usr/bin/python3 -B - "$SCREENS" "$WORK/shot.png" "$OX" "$OY" "$DATA" <<'PY' || fail "the intro's picture is not on screen"
import sys
sys.path.insert(0, sys.argv[1])
from PIL import Image
import e2e_xvfb_look as look
frame = look.Frame(Image.open(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5])
sys.exit(0 if frame.shows("intro.bmp", 1, 1, share=0.95, stride=2, rows=50) else 1)
PY
start_a_game V U X O Return
play_card
wait_for 60 '[ "$screen" = trick ] && [ "$slot0" = empty ]'
press 60 30 # save
wait_for 30 '[ "$screen" = message ]'
SAVES=$WORK/home/.local/share/vorlan
[ -f "$SAVES/save.txt" ] || fail "no save.txt in $SAVES"
[ "$(wc -l <"$SAVES/save.txt")" -eq 136 ] || fail "save.txt is not 136 lines"
[ "$(stat -c %a "$SAVES")" = 700 ] || fail "$SAVES has mode $(stat -c %a "$SAVES")"
[ -z "$(ls -A "$WORK/empty")" ] || fail "the game wrote into its working folder: $(ls -A "$WORK/empty")"
quit_from_menu
# The deck file of the hidden name came from the data folder too.
[ ! -s "$WORK/stderr.txt" ] || fail "the game said: $(cat "$WORK/stderr.txt")"

# ---- no display, a relocated install, missing pictures ----
# nodisplay PATTERN BINARY [ENV...]: status 1 within a second, one line on stderr.
nodisplay() {
    local pattern=$1 binary=$2
    shift 2
    local start=$(date +%s%N)
    (cd "$WORK/empty" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" \
        timeout 10 "$binary" >/dev/null 2>"$WORK/err.txt")
    local got=$? ms=$((($(date +%s%N) - start) / 1000000))
    [ "$got" -eq 1 ] || fail "$binary without a display ended with $got"
    [ "$ms" -lt 1000 ] || fail "$binary without a display took $ms ms"
    grep -q -- "$pattern" "$WORK/err.txt" || fail "$binary without a display said: $(cat "$WORK/err.txt")"
    [ "$(grep -c -v XDG_RUNTIME_DIR "$WORK/err.txt")" -eq 1 ] || fail "$binary said: $(cat "$WORK/err.txt")"
}
nodisplay 'no display to open a window on' "$PREFIX/bin/vorlan"
# A driver that shows nothing is used when asked for by name.
(cd "$WORK/empty" && env -u DISPLAY SDL_VIDEODRIVER=dummy HOME="$WORK/home" \
    timeout 2 "$PREFIX/bin/vorlan" >/dev/null 2>&1)
[ $? -eq 124 ] || fail "with SDL_VIDEODRIVER=dummy the game did not run"

mv "$PREFIX" "$WORK/moved"
nodisplay 'no display to open a window on' "$WORK/moved/bin/vorlan"
mkdir -p "$WORK/lonely"
cp "$WORK/moved/bin/vorlan" "$WORK/lonely/vorlan"
nodisplay "pictures were not found.*$WORK/empty, $PREFIX/share/vorlan, $WORK/share/vorlan" \
    "$WORK/lonely/vorlan"
nodisplay 'no display to open a window on' "$WORK/lonely/vorlan" \
    VORLAN_DATADIR="$WORK/moved/share/vorlan"
# With a display the player is told in a message box too; the game ends when it is closed,
# and no game window ever opened.
(cd "$WORK/empty" && exec "$WORK/lonely/vorlan" >/dev/null 2>"$WORK/err.txt") &
PID=$!
# SDL's box carries a name but no class, which xdotool's search by name does not see.
BOX=
end=$((SECONDS + 10))
while [ -z "$BOX" ] && [ $SECONDS -lt $end ]; do
    for w in $(xdotool search --class '' 2>/dev/null); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Vorlan ] && BOX=$w
    done
    sleep 0.2
done
[ -n "$BOX" ] || fail "no message box about the missing pictures"
[ -z "$(xdotool search --classname '^vorlan$' 2>/dev/null)" ] || fail "a game window opened"
sleep 0.5
xdotool key --window "$BOX" Return 2>/dev/null
wait "$PID"
STATUS=$?
PID=
[ "$STATUS" -eq 1 ] || fail "after the message box the game ended with $STATUS"
echo "PASS"
