#!/usr/bin/env bash
# A player with the keyboard alone, in real windows under a real window manager: a key closes the
# title, Return opens the level the menu's focus is on, arrows win and lose, Return and Tab move on
# from the result screens, the credits and back with Escape, and the menu's Exit.
# Usage: keys_only.sh path/to/tulie
set -uo pipefail

game_binary=${1:?usage: keys_only.sh path/to/tulie}
shots=

work=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
need_tools Xvfb openbox xdotool

install_game "$game_binary"
config=$work/config
start_x 1280x1024

stored_level() { sed -n 's/^Level=//p' "$config/Tulie/Tulie.ini" 2>/dev/null; }
stored_level_is() { [ "$(stored_level)" = "$1" ]; }
ended() { ! kill -0 "$game" 2>/dev/null; }

XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy "$work/game/tulie" >>"$work/tulie.log" 2>&1 &
game=$!
pids+=($game)

echo "1. a key closes the title"
title=$(window Tulie 639x479) || fail "no title screen"
press "$title" space
menu=$(window Tulie 710x512) || fail "no menu after a key on the title"
eventually hidden "$title" || fail "the title screen is still shown"

echo "2. Return opens level 1, where the menu's focus starts; Right wins it"
press "$menu" Return
play=$(window 'Tulie! Level 1') || fail "Return on the menu did not open level 1"
press "$play" Right
win=$(window 'You Win!') || fail "no win screen after the winning move"
eventually stored_level_is 2 || fail "progress not stored after winning level 1"

echo "3. Return on the win screen opens the next level; Down loses it"
press "$win" Return
play=$(window 'Tulie! Level 2') || fail "Return on the win screen did not open level 2"
gone 'You Win!' || fail "the win screen stays shown over level 2"
press "$play" Down
splash=$(window 'Splash!') || fail "no loss screen after walking into the jet"

echo "4. Return on the loss screen tries again"
press "$splash" Return
gone 'Splash!' || fail "the loss screen stays after Return"
play=$(window 'Tulie! Level 2') || fail "level 2 is not shown after trying again"
press "$play" Down
splash=$(window 'Splash!') || fail "no loss screen after the second loss"

echo "5. Tab twice to Main Menu and Return"
press "$splash" Tab
xdotool key Tab
xdotool key Return
menu=$(window Tulie 710x512) || fail "no menu after Main Menu by keys"
gone 'Splash!' || fail "the loss screen stays shown with the menu"
gone 'Tulie! Level 2' || fail "the play screen stays shown behind the menu"

echo "6. from level 2, Tab past Exit to Credits; Escape comes back"
press "$menu" Tab
xdotool key Tab
xdotool key Return
credits=$(window Credits) || fail "no credits screen by keys"
press "$credits" Escape
menu=$(window Tulie 710x512) || fail "no menu after Escape on the credits"
gone Credits || fail "the credits stay shown"

echo "7. Tab to Exit and Return ends the game"
press "$menu" Tab
xdotool key Return
eventually ended || fail "the program did not end by the menu's Exit"
[ "$(stored_level)" = 2 ] || fail "the stored progress changed: $(stored_level)"

echo "PASSED: title, menu, win, next level, loss, try again, main menu, credits, exit, by keys alone"
