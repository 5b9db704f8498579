#!/usr/bin/env bash
# The real game in a real window: the `vorlan` binary under Xvfb, played with xdotool as a
# person plays it, every step waiting for the screen it needs by reading screenshot pixels.
#
# Usage: test_e2e_xvfb.sh VORLAN_BINARY ASSETS_DIR [SETS_DIR SCALE]
# With a SCALE of 2 or 3 the screen is 3840 x 2160, the game runs with VORLAN_SCALE set to it and
# the picture sets of SETS_DIR, its window must be SCALE times 650 pixels square, and every
# press lands at SCALE times the logical position. A key ends the intro; play; the hidden name VUXO; a pass; a few cards; save (save.txt has
# 136 lines); load from the menu (the table is back, pixel for pixel); quit the table; the
# rules to page 5 and the real-points switch; back to the menu; quit: the process ends with 0.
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

fail() {
    echo "FAIL: $*"
    echo "last screen: ${LAST:-none}"
    if [ -f "$WORK/shot.png" ]; then
        cp "$WORK/shot.png" "/tmp/vorlan_xvfb_failure.png" && echo "last screenshot: /tmp/vorlan_xvfb_failure.png"
    fi
    exit 1
}

# The working directory holds copies of the pictures and deck files, as `make play` sets it up.
mkdir -p "$WORK/run"
cp "$ASSETS"/*.bmp "$ASSETS"/*.txt "$WORK/run/"
if [ "$SCALE" != 1 ]; then
    cp -r "$SETS/${SCALE}x" "$WORK/run/" || fail "no ${SCALE}x picture set in $SETS"
fi
cd "$WORK/run" || fail "no working directory"

VORLAN_SCALE=$SCALE "$BINARY" >"$WORK/console.txt" 2>&1 &
PID=$!
WID=$(timeout 30 xdotool search --sync --onlyvisible --name '^Vorlan$' | head -n 1)
[ -n "$WID" ] || fail "no window named Vorlan"
eval "$(xdotool getwindowgeometry --shell "$WID")"
OX=$X
OY=$Y
SIDE=$((650 * SCALE))
[ "$WIDTH" = $SIDE ] && [ "$HEIGHT" = $SIDE ] || fail "the client area is ${WIDTH} x ${HEIGHT}"

# Reads the screen: sets screen, page, slot0, cards, pas, arrows, ace, table, hand and green
# (the places of the hand, 0..12, where no card lies).
look() {
    kill -0 "$PID" 2>/dev/null || fail "the game ended unexpectedly"
    import -window root "$WORK/shot.png" 2>/dev/null || return 1
    LAST=$(/usr/bin/python3 "$HERE/e2e_xvfb_look.py" "$WORK/shot.png" "$OX" "$OY" "$WORK/run" \
        "$SCALE")
    eval "$LAST"
}

# wait_for SECONDS CONDITION...: look until the shell condition holds.
wait_for() {
    local limit=$1
    shift
    local end=$((SECONDS + limit))
    while [ $SECONDS -lt $end ]; do
        look && eval "$*" && return 0
        sleep 0.2
    done
    fail "waited ${limit} s for: $*"
}

# A press of the left button at client (x, y), held as long as a person holds it. A second
# press on the same place within the double-click time (half a second) would be a double-click,
# which the game does not take as a press, so a person waits a moment before pressing again.
PRESSED_AT=0
PRESSED_X=-100
PRESSED_Y=-100
press() {
    local now
    now=$(date +%s%3N)
    if [ $(($1 - PRESSED_X)) -le 4 ] && [ $((PRESSED_X - $1)) -le 4 ] &&
        [ $(($2 - PRESSED_Y)) -le 4 ] && [ $((PRESSED_Y - $2)) -le 4 ] &&
        [ $((now - PRESSED_AT)) -lt 700 ]; then
        sleep 0.7
    fi
    xdotool mousemove --window "$WID" $(($1 * SCALE)) $(($2 * SCALE)) mousedown 1
    sleep 0.15
    xdotool mouseup 1
    PRESSED_AT=$(date +%s%3N)
    PRESSED_X=$1
    PRESSED_Y=$2
}

# Plays one card: tries the hand's cards from the left until the game takes one, which shows
# as the player's card in the bottom slot or as the hand redrawn without it.
play_card() {
    wait_for 60 '[ "$screen" = trick ] && [ "$slot0" = empty ]'
    local before=$hand
    local k x end
    for k in 0 1 2 3 4 5 6 7 8 9 10 11 12; do
        x=$((k < 12 ? 190 + 20 * k : 450))
        # Where the table shows through there is no card to take.
        case ",$green," in *",$k,"*) continue ;; esac
        press "$x" 590
        end=$((SECONDS + 3))
        while [ $SECONDS -lt $end ]; do
            look
            if [ "$screen" != trick ] || [ "$slot0" = card ] || [ "$hand" != "$before" ]; then
                return 0
            fi
            sleep 0.2
        done
    done
    fail "no card of the hand was taken"
}

wait_for 30 '[ "$screen" = intro ]'
xdotool key --window "$WID" space
wait_for 30 '[ "$screen" = menu ]'
press 190 275 # play
wait_for 30 '[ "$screen" = name ]'
xdotool key --window "$WID" V U X O Return

# The bidding: a pass whenever the panel offers one (a press while the panel is not asking is
# not read), until the trick phase begins.
end=$((SECONDS + 120))
while :; do
    look
    [ "$screen" = trick ] && break
    [ $SECONDS -lt $end ] || fail "the bidding did not end"
    if [ "$screen" = bidding ]; then
        if [ "$arrows" = 1 ]; then
            press 475 514 # drop out of the auction
        elif [ "$pas" = 1 ]; then
            press 469 455
        elif [ "$ace" != 0 ]; then
            press 323 258 # the clubs ace of a suit choice
        fi
    fi
    sleep 0.5
done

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
press 60 75 # quit the table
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
wait_for 30 '[ "$screen" = menu ]'
press 460 425 # quit

end=$((SECONDS + 30))
while kill -0 "$PID" 2>/dev/null; do
    [ $SECONDS -lt $end ] || fail "the game did not end after quit"
    sleep 0.2
done
wait "$PID"
STATUS=$?
PID=
[ "$STATUS" -eq 0 ] || fail "the game ended with status $STATUS"
echo "PASS"
