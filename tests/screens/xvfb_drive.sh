# The hands and eyes of the tests that play the real game under Xvfb: sourced, not run.
# The caller sets WORK (a scratch folder), PID (the game's process), WID (its window), OX, OY
# (the client area's top-left corner on the screen) and PICTURES (the pictures the game draws),
# and may set SCALE, the game's device scale (default 1): the window is then SCALE times 650
# pixels square, the eyes read it at that scale and every press lands at SCALE times the
# logical position.
XVFB_DRIVE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SCALE=${SCALE:-1}

fail() {
    echo "FAIL: $*"
    echo "last screen: ${LAST:-none}"
    if [ -f "$WORK/shot.png" ]; then
        cp "$WORK/shot.png" "/tmp/vorlan_xvfb_failure.png" && echo "last screenshot: /tmp/vorlan_xvfb_failure.png"
    fi
    exit 1
}

# find_window XDOTOOL_SEARCH_ARGS...: waits for the game's window; sets WID, OX and OY.
find_window() {
    WID=$(timeout 30 xdotool search --sync --onlyvisible "$@" | head -n 1)
    [ -n "$WID" ] || fail "no window found by: $*"
    eval "$(xdotool getwindowgeometry --shell "$WID")"
    OX=$X
    OY=$Y
    local side=$((650 * SCALE))
    [ "$WIDTH" = $side ] && [ "$HEIGHT" = $side ] || fail "the client area is ${WIDTH} x ${HEIGHT}"
}

# Reads the screen: sets screen, page, slot0, cards, pas, arrows, ace, table, hand and green
# (the places of the hand, 0..12, where no card lies).
look() {
    kill -0 "$PID" 2>/dev/null || fail "the game ended unexpectedly"
    import -window root "$WORK/shot.png" 2>/dev/null || return 1
    LAST=$(/usr/bin/python3 "$XVFB_DRIVE_DIR/e2e_xvfb_look.py" "$WORK/shot.png" "$OX" "$OY" \
        "$PICTURES" "$SCALE")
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

# The bidding: a pass whenever the panel offers one (a press while the panel is not asking is
# not read), until the trick phase begins.
pass_the_bidding() {
    local end=$((SECONDS + 120))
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
}

# From the intro to the first trick: a key ends the intro, play, the name typed (xdotool key
# names, "Return" included), then a pass at every bid.
start_a_game() {
    wait_for 30 '[ "$screen" = intro ]'
    xdotool key --window "$WID" space
    wait_for 30 '[ "$screen" = menu ]'
    press 190 275 # play
    wait_for 30 '[ "$screen" = name ]'
    xdotool key --window "$WID" "$@"
    pass_the_bidding
}

# wait_exit WHAT: the process ends within 30 s of WHAT, with status 0.
wait_exit() {
    local end=$((SECONDS + 30))
    while kill -0 "$PID" 2>/dev/null; do
        [ $SECONDS -lt $end ] || fail "the game did not end after $1"
        sleep 0.2
    done
    wait "$PID"
    local status=$?
    PID=
    [ "$status" -eq 0 ] || fail "the game ended with status $status after $1"
}

# Quit in the main menu: the process must end, with status 0.
quit_from_menu() {
    wait_for 30 '[ "$screen" = menu ]'
    press 460 425 # quit
    wait_exit "quit"
}
