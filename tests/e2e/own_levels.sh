#!/usr/bin/env bash
# A level maker's round trip in real windows: the editor fits a small screen with the game's icon,
# a level is drawn, play-tested, saved to ~/.local/share/Tulie/levels by default, and played with
# "tulie --levels" with its own progress while the shipped progress stays as it was; a result
# screen asks for a close box only; SIGTERM ends the editor mid play-test leaving no folder behind.
# Usage: own_levels.sh path/to/tulie path/to/tulie-editor
set -uo pipefail

game_binary=${1:?usage: own_levels.sh path/to/tulie path/to/tulie-editor}
editor_binary=${2:?usage: own_levels.sh path/to/tulie path/to/tulie-editor}
shots=

work=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
need_tools Xvfb openbox xdotool xprop

install_game "$game_binary"
cp "$editor_binary" "$work/game/tulie-editor"
config=$work/config
data=$work/data
own=$data/Tulie/levels
mkdir -p "$config/Tulie" "$work/tmp" "$work/runtime"
chmod 700 "$work/runtime"
printf '[Level]\nLevel=2\n' >"$config/Tulie/Tulie.ini"
start_x 1024x768
export XDG_CONFIG_HOME=$config XDG_DATA_HOME=$data TMPDIR=$work/tmp XDG_RUNTIME_DIR=$work/runtime
export QT_QPA_PLATFORM=xcb
export SDL_AUDIODRIVER=dummy

run() {  # program, arguments...: started in the background, its id in $started
  "$@" >>"$work/tulie.log" 2>&1 &
  started=$!
  pids+=($started)
}
ended() { ! kill -0 "$1" 2>/dev/null; }
entry() { sed -n "/^\[$1\]/,/^\[/s/^$2=//p" "$config/Tulie/Tulie.ini"; }
hint() { xprop -id "$1" "$2" 2>/dev/null; }

echo "1. the editor fits 1024 x 768 and carries the game's icon"
run "$work/game/tulie-editor"
editor_pid=$started
editor=$(window 'Untitled — Tulie Level Editor') || fail "no editor window"
least=$(hint "$editor" WM_NORMAL_HINTS | sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p')
read -r least_width least_height <<<"$least"
[ -n "$least_width" ] && ((least_width <= 1024 && least_height <= 768)) ||
  fail "the editor's minimum size is '$least', wider or taller than 1024 x 768"
editor_icon=$(hint "$editor" _NET_WM_ICON | md5sum)
[ "$(hint "$editor" _NET_WM_ICON | wc -c)" -gt 1000 ] || fail "the editor window has no icon"

echo "2. draw a flower beside Tulie and play-test it: won, back in the editor"
press "$editor" Right
press "$editor" f
editor=$(window 'Untitled\* — Tulie Level Editor') || fail "the drawn flower did not mark the level changed"
press "$editor" F9
play=$(window 'Tulie! Play-test: new level') || fail "the play-test did not open"
press "$play" Right
eventually hidden "$play" || fail "the play screen stays after the play-test was won"

echo "3. save: a new level goes to the player's own folder as lvl1.dat"
press "$editor" ctrl+s
dialog=$(window 'Save level as') || fail "no save dialog"
press "$dialog" Return
editor=$(window 'lvl1.dat — Tulie Level Editor') || fail "the editor does not show lvl1.dat saved"
expected=$'GF         \r\n'
for _ in 1 2 3 4 5 6 7; do expected+=$'           \r\n'; done
[ "$(cat "$own/lvl1.dat" 2>/dev/null | od -c)" = "$(printf '%s' "$expected" | od -c)" ] ||
  fail "$own/lvl1.dat does not hold the level drawn: $(od -c "$own/lvl1.dat" 2>&1 | head -3)"

echo "4. SIGTERM during a second play-test: the editor ends with 0 and leaves no folder behind"
press "$editor" F9
window 'Tulie! Play-test: lvl1.dat' >/dev/null || fail "the second play-test did not open"
ls "$work/tmp" | grep -q '^tulie-editor-' || fail "the play-test's level folder is not where TMPDIR says"
kill -TERM "$editor_pid"
eventually ended "$editor_pid" || fail "SIGTERM did not end the editor"
wait "$editor_pid"
status=$?
((status == 0)) || fail "the editor ended with $status after SIGTERM, not 0"
[ -z "$(ls -A "$work/tmp")" ] || fail "left behind in TMPDIR: $(ls -A "$work/tmp")"

echo "5. tulie --levels plays the saved level with its own progress; the shipped progress stays"
cp "$own/lvl1.dat" "$own/lvl2.dat"  # a second level: opened only by progress in this folder
run "$work/game/tulie" --levels "$own"
title=$(window Tulie 639x479) || fail "no title screen with --levels"
[ "$(hint "$title" _NET_WM_ICON | md5sum)" = "$editor_icon" ] || fail "the editor's icon is not the game's"
click "$title" 320 240
menu=$(window Tulie 710x512) || fail "no menu with --levels"
click "$menu" 48 124
sleep 1
no_window 'Tulie! Level 2' || fail "level 2 opened: the shipped progress leaked into the own levels"
click "$menu" 48 92
play=$(window 'Tulie! Level 1') || fail "level 1 of the own folder did not open"
press "$play" Right
win=$(window 'You Win!') || fail "no win screen: the level played is not the one drawn"
# A result screen asks for a title with a close box only: Motif functions move, resize (held at
# one size) and close, no minimise or maximise; decorations without their buttons. Openbox still
# lists minimise and full screen among its actions (its window menu and keys), but no maximise.
read -r flags functions decorations _ <<<"$(hint "$win" _MOTIF_WM_HINTS | sed 's/.*= //; s/,/ /g')"
((flags & 1 && functions & 0x20 && !(functions & 0x19))) ||
  fail "the win screen asks for more than a close box: $(hint "$win" _MOTIF_WM_HINTS)"
((flags & 2 && !(decorations & 0x61))) ||
  fail "the win screen asks for minimise or maximise buttons: $(hint "$win" _MOTIF_WM_HINTS)"
actions=$(hint "$win" _NET_WM_ALLOWED_ACTIONS)
case $actions in
  *MAXIMIZE*) fail "the window manager lets the win screen be maximised: $actions" ;;
  *CLOSE*) ;;
  *) fail "the win screen offers no close box: $actions" ;;
esac
eventually test -n "$(sed -n '/^\[LevelSets\]/,$p' "$config/Tulie/Tulie.ini" | grep '=2$')" ||
  fail "the own levels' progress was not stored under their own key"
[ "$(entry Level Level)" = 2 ] || fail "the shipped progress changed: $(entry Level Level)"

echo "PASSED: editor fits with the game's icon, draw, play-test, save, SIGTERM clean, --levels with its own progress"
