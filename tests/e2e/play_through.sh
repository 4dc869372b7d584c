#!/usr/bin/env bash
# A new player's first session, in real windows under a real window manager: title, menu, credits,
# a level won, clicks on the play screen behind the result screens, the next level lost and started
# over, back to the menu, and the progress still there after a restart.
# Usage: play_through.sh path/to/tulie
# TULIE_E2E_SHOTS=folder also saves a screenshot of each of the six screens there.
set -uo pipefail

game_binary=${1:?usage: play_through.sh path/to/tulie}
shots=${TULIE_E2E_SHOTS:-}

work=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
need_tools Xvfb openbox xdotool

install_game "$game_binary"
config=$work/config
start_x 1280x1024

stored_level() { sed -n 's/^Level=//p' "$config/Tulie/Tulie.ini" 2>/dev/null; }
start_game() {
  XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy "$work/game/tulie" >>"$work/tulie.log" 2>&1 &
  game=$!
  pids+=($game)
}
ended() { ! kill -0 "$game" 2>/dev/null; }
stored_level_is() { [ "$(stored_level)" = "$1" ]; }

echo "1. the title comes first and records the program folder"
start_game
title=$(window Tulie 639x479) || fail "no title screen"
shot "$title" title
grep -qx "Path=$work/game" "$config/Tulie/Tulie.ini" || fail "the program folder is not in the settings file"

echo "2. a click on the title opens the menu"
click "$title" 320 240
menu=$(window Tulie 710x512) || fail "no menu after clicking the title"
eventually hidden "$title" || fail "the title screen is still shown"
sleep 0.5
shot "$menu" menu

echo "3. the credits and back"
click "$menu" 528 428
credits=$(window Credits) || fail "no credits screen"
shot "$credits" credits
click "$credits" 208 272
menu=$(window Tulie 710x512) || fail "no menu after the credits"
gone Credits || fail "the credits stay shown"

echo "4. level 1 from the menu, won with the Right key"
click "$menu" 48 92
play=$(window 'Tulie! Level 1') || fail "level 1 did not open"
shot "$play" play
press "$play" Right
win=$(window 'You Win!') || fail "no win screen after the winning move"
shot "$win" win
eventually stored_level_is 2 || fail "progress not stored after winning level 1"

echo "5. a click on the play screen behind the win screen starts the level over"
click "$play" 60 540
gone 'You Win!' || fail "the win screen stays after clicking the play screen"
play=$(window 'Tulie! Level 1') || fail "level 1 is not shown after clicking it"
press "$play" Right
win=$(window 'You Win!') || fail "no win screen after winning level 1 again"

echo "6. the next-level picture opens level 2; Down loses it; a click behind goes to the menu"
click "$win" 232 121
play=$(window 'Tulie! Level 2') || fail "the next-level picture did not open level 2"
gone 'You Win!' || fail "the win screen stays shown over level 2"
press "$play" Down
splash=$(window 'Splash!') || fail "no loss screen after walking into the jet"
shot "$splash" splash
click "$play" 60 540
menu=$(window Tulie 710x512) || fail "no menu after clicking the play screen behind the loss screen"
gone 'Tulie! Level 2' || fail "the play screen stays shown behind the menu"
gone 'Splash!' || fail "the loss screen stays shown with the menu"

echo "7. level 2 from the menu: Start Over, lose again, a click behind starts it over once more"
click "$menu" 48 124
play=$(window 'Tulie! Level 2') || fail "level 2 is not open on the menu"
press "$play" Down
splash=$(window 'Splash!') || fail "no loss screen on level 2"
click "$splash" 118 272
gone 'Splash!' || fail "the loss screen stays after Start Over"
play=$(window 'Tulie! Level 2') || fail "level 2 is not shown after Start Over"
press "$play" Down
splash=$(window 'Splash!') || fail "no loss screen after the second loss"
click "$play" 60 540
gone 'Splash!' || fail "the loss screen stays after clicking the play screen"
play=$(window 'Tulie! Level 2') || fail "level 2 is not shown after clicking it"
gone_menu=$(xdotool search --onlyvisible --name '^Tulie$' 2>/dev/null)
[ -z "$gone_menu" ] || fail "the menu opened although the last choice was Start Over"

echo "8. lose once more and take the loss screen's Main Menu"
press "$play" Down
splash=$(window 'Splash!') || fail "no loss screen after the third loss"
click "$splash" 344 272
menu=$(window Tulie 710x512) || fail "no menu after Main Menu"
gone 'Tulie! Level 2' || fail "the play screen stays shown behind the menu"
gone 'Splash!' || fail "the loss screen stays shown with the menu"

echo "9. closing the game ends it; started again, level 2 is still open"
xdotool windowactivate --sync "$menu" >/dev/null 2>&1
xdotool key --clearmodifiers alt+F4
eventually ended || fail "the program did not end when its menu was closed"
start_game
title=$(window Tulie 639x479) || fail "no title screen on the second start"
click "$title" 100 100
menu=$(window Tulie 710x512) || fail "no menu on the second start"
click "$menu" 48 124
window 'Tulie! Level 2' >/dev/null || fail "level 2 is not open after restarting the program"
[ "$(stored_level)" = 2 ] || fail "the stored progress changed: $(stored_level)"

echo "PASSED: title, menu, credits, win, click behind, next level, loss, start over, menu, restart"
