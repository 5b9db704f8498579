#!/usr/bin/env bash
# The real game in a real window: the `vorlan` binary under Xvfb, played with xdotool as a
# person plays it, every step waiting for the screen it needs by reading screenshot pixels.
#
# Usage: test_e2e_xvfb.sh VORLAN_BINARY ASSETS_DIR [SETS_DIR SCALE]
# A key ends the intro; play; the hidden name VUXO; a pass; a few cards; save (save.txt has
# 136 lines); load from the menu (the table is back, pixel for pixel); quit the table, which
# asks first, and stop without saving; the rules to page 5 and the real-points switch; back to
# the menu; quit: the process ends with 0.
# Then a second session by keys alone, to Ctrl+S and Ctrl+Q.
# With a SCALE of 2 or 3 the screen is 3840 x 2160, the game runs with VORLAN_SCALE set to it and
# the picture sets of SETS_DIR, its window must be SCALE times 650 pixels square, and every
# press lands at SCALE times the logical position.
set -u
SKIP=77
HERE=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" != "--inner" ]; then
    [ $# -eq 2 ] || [ $# -eq 4 ] || { echo "usage: $0 VORLAN_BINARY ASSETS_DIR [SETS_DIR SCALE]"; exit 2; }
    for tool in xvfb-run xdotool import /usr/bin/python3; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit $SKIP; }
    done
    SCREEN="800x800x24"
    SETS=-
    if [ $# -eq 4 ]; then
        SCREEN="3840x2160x24"
        SETS=$(cd "$3" && pwd)
    fi
    exec timeout 900 xvfb-run -a -s "-screen 0 $SCREEN" "$0" --inner \
        "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")" "$(cd "$2" && pwd)" "$SETS" "${4:-1}"
fi

BINARY=$2
ASSETS=$3
SETS=$4
SCALE=$5
WORK=$(mktemp -d /tmp/vorlan_xvfb_XXXXXX)
PID=
cleanup() {
    [ -n "$PID" ] && kill "$PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# shellcheck source=xvfb_drive.sh
source "$HERE/xvfb_drive.sh"

# The game keeps its settings in a home of its own, never in the developer's: switching real
# points on below must reach only that one (.ci/run checks the real home after all the tests).
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data" \
    XDG_CACHE_HOME="$WORK/cache" XDG_STATE_HOME="$WORK/state"
mkdir -p "$HOME"

# The working directory holds copies of the pictures and deck files, as `make play` sets it up.
mkdir -p "$WORK/run"
cp "$ASSETS"/*.bmp "$ASSETS"/*.txt "$WORK/run/"
if [ "$SCALE" != 1 ]; then
    cp -r "$SETS/${SCALE}x" "$WORK/run/" || fail "no ${SCALE}x picture set in $SETS"
fi
cd "$WORK/run" || fail "no working directory"

PICTURES=$WORK/run

VORLAN_SCALE=$SCALE "$BINARY" >"$WORK/console.txt" 2>&1 &
PID=$!
find_window --name '^Vorlan$'

start_a_game V U X O Return

for n in 1 2 3; do play_card; done

# Save at the player's turn; the table as it stands then must come back after the load.
wait_for 60 '[ "$screen" = trick ] && [ "$slot0" = empty ]'
sleep 0.5
look
SAVED_TABLE=$table
press 60 30
wait_for 30 '[ "$screen" = message ]'
[ -f save.txt ] || fail "no save.txt after the save"
LINES=$(wc -l <save.txt)
[ "$LINES" -eq 136 ] || fail "save.txt has $LINES lines, not 136"
wait_for 30 '[ "$screen" = menu ]'

press 190 425 # load
wait_for 60 '[ "$screen" = trick ] && [ "$slot0" = empty ]'
sleep 0.5
look
[ "$table" = "$SAVED_TABLE" ] || fail "the loaded table differs from the saved one"
play_card
wait_for 60 '[ "$screen" = trick ] && [ "$slot0" = empty ]'
press 60 75 # quit the table: it asks first
wait_for 30 '[ "$screen" = stoppanel ]'
press 325 286 # stop without saving
wait_for 30 '[ "$screen" = menu ]'

press 460 275 # rules
wait_for 30 '[ "$screen" = rules ] && [ "$page" = 1 ]'
for p in 2 3 4 5; do
    press 377 114
    wait_for 30 "[ \"\$screen\" = rules ] && [ \"\$page\" = $p ]"
done
press 305 597 # real points
wait_for 30 '[ "$screen" = realpoints ]'
wait_for 30 '[ "$screen" = rules ] && [ "$page" = 5 ]'
press 325 633 # main menu
quit_from_menu
grep -qx "echtepunten 1" "$XDG_CONFIG_HOME/vorlan/settings.txt" ||
    fail "real points were not kept in the game's own settings"

# The game stopped without a save was kept after its last trick, beside the save.
[ -f autosave.txt ] || fail "no game kept after a stop without saving"

# A second session by keys alone: the kept game is offered and Escape leaves it for later; F1
# and Right four times to the scoring page, Escape back, Return on Spelen, the name and Return,
# every bid and card by the arrows and Return, Ctrl+S at the player's turn, and Ctrl+Q in the
# menu.
rm -f save.txt
VORLAN_SCALE=$SCALE "$BINARY" >>"$WORK/console.txt" 2>&1 &
PID=$!
find_window --name '^Vorlan$'
key() {
    xdotool key --window "$WID" "$@"
    sleep 0.3
}
wait_for 30 '[ "$screen" = intro ]'
key space
wait_for 30 '[ "$screen" = kept ]'
key Escape
wait_for 30 '[ "$screen" = menu ]'
[ -f autosave.txt ] || fail "Escape on the question forgot the kept game"
[ "$focus" = 0 ] || fail "a focus before any arrow key"
key F1
wait_for 30 '[ "$screen" = rules ] && [ "$page" = 1 ]'
key Right Right Right Right
wait_for 30 '[ "$screen" = rules ] && [ "$page" = 5 ]'
key Escape
wait_for 30 '[ "$screen" = menu ]'
key Return
wait_for 30 '[ "$screen" = name ]'
key V U X O Return

end=$((SECONDS + 120))
while :; do
    look
    [ "$screen" = trick ] && break
    [ $SECONDS -lt $end ] || fail "the bidding did not end by keys"
    [ "$screen" = bidding ] && key Return
    sleep 0.3
done

for n in 1 2; do
    wait_for 60 '[ "$screen" = trick ] && [ "$slot0" = empty ]'
    before=$hand
    key Right
    wait_for 10 '[ "$focus" = 1 ]'
    key Return
    wait_for 30 '[ "$screen" != trick ] || [ "$slot0" = card ] || [ "$hand" != "$before" ]'
done
wait_for 60 '[ "$screen" = trick ] && [ "$slot0" = empty ]'
key ctrl+s
wait_for 30 '[ "$screen" = message ]'
[ -f save.txt ] || fail "no save.txt after Ctrl+S"
[ -f autosave.txt ] && fail "the kept game is still there once the game is saved"
wait_for 30 '[ "$screen" = menu ]'
key ctrl+q
wait_exit "Ctrl+Q"
echo "PASS"
