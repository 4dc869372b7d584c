#!/usr/bin/env bash
# The game on a scaled display, in real windows: Return on the focused "Level 1" button opens it,
# the arrow and hand pointers the X server shows have hot spots where their tips are, a level is
# won and then lost.
# Usage: look_scaled.sh path/to/tulie path/to/cursor_probe scale screen-size (e.g. 2 2560x2048)
# TULIE_E2E_SCALED_SHOTS=folder also saves the menu, the play screen with the hover arrow drawn
# where the X server shows it, and both result screens in folder/scale-<scale>/.
set -uo pipefail

game_binary=${1:?usage: look_scaled.sh path/to/tulie path/to/cursor_probe scale screen-size}
probe=${2:?}
scale=${3:?}
screen_size=${4:?}
shots=${TULIE_E2E_SCALED_SHOTS:+$TULIE_E2E_SCALED_SHOTS/scale-$scale}

work=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
need_tools Xvfb openbox xdotool
install_game "$game_binary"
start_x "$screen_size"

# Layout pixels to the X screen's pixels, rounded as the toolkit rounds them.
px() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }

# Moves the pointer over layout point ($2, $3) of window $1 and waits until the X server shows
# a pointer of size and hot spot $4 ("width height xhot yhot") there: the program sets its pointer
# when the pointer's events reach it, which a loaded machine delays. Leaves the probe's last line,
# "width height xhot yhot x y alpha-at-hot-spot", in $pointer and its picture in
# $work/pointer.pam.
pointer_over() {
  settled "$1"
  xdotool mousemove --window "$1" "$(px "$2")" "$(px "$3")"
  eventually pointer_is "$4"
}
pointer_is() {
  pointer=$("$probe" "$work/pointer.pam") && [ "$(cut -d' ' -f1-4 <<<"$pointer")" = "$1" ]
}

expect_pointer() {  # what, window, x, y, "width height xhot yhot" expected
  pointer=
  pointer_over "$2" "$3" "$4" "$5" ||
    fail "$1 pointer at scale $scale: got size and hot spot $(cut -d' ' -f1-4 <<<"${pointer:-(unreadable)}"), want $5"
  [ "$(cut -d' ' -f7 <<<"$pointer")" -ge 128 ] || fail "$1 pointer: its hot spot is not on the pointer"
}

# A window's screenshot with the pointer drawn in where the X server shows it.
shot_with_pointer() {  # window, name, the probe's line
  shot "$1" "$2"
  [ -n "$shots" ] && command -v convert >/dev/null || return 0
  read -r _ _ xhot yhot x y _ <<<"$3"
  eval "$(xdotool getwindowgeometry --shell "$1")"
  convert "$shots/$2.png" "$work/pointer.pam" -geometry "+$((x - xhot - X))+$((y - yhot - Y))" \
    -composite "$shots/$2.png"
}

echo "1. title, then the menu at scale $scale"
XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale SDL_AUDIODRIVER=dummy \
  "$work/game/tulie" >>"$work/tulie.log" 2>&1 &
pids+=($!)
title=$(window Tulie) || fail "no title screen"
click "$title" "$(px 100)" "$(px 100)"
# The menu has the title's name: the other window of that name.
other_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "$2" | head -n1 | grep .; }
menu=$(eventually other_window Tulie "$title") || fail "no menu after clicking the title"
xdotool mousemove --window "$menu" "$(px 528)" "$(px 428)"  # a hover on "Credits"
shot "$menu" menu

echo "2. Return presses the focused Level 1 button"
press "$menu" Return
play=$(window 'Tulie! Level 1') || fail "Return on the focused Level 1 button did not open level 1"

echo "3. the arrow's hot spot is its middle, the hand's the tip of its finger"
size=$(px 32)
expect_pointer arrow "$play" 96 32 "$size $size $((size / 2)) $((size / 2))"  # right of the heroine
shot_with_pointer "$play" play "$pointer"
expect_pointer hand "$play" 616 524 "$size $size $(px 12) $(px 1)"  # "Start Over"

echo "4. a win, then Start Over and a loss"
press "$play" Right
win=$(window 'You Win!') || fail "no win screen after the winning move"
shot "$win" win
click "$win" "$(px 110)" "$(px 272)"
gone 'You Win!' || fail "the win screen stays after Start Over"
press "$play" Down
splash=$(window 'Splash!') || fail "no loss screen after walking into the jet"
shot "$splash" splash

echo "PASSED: at scale $scale Return opens a level, the pointers point true, both result screens show"
