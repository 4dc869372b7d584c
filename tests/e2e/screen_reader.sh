#!/usr/bin/env bash
# What a screen reader finds in the game: the program in real windows under Xvfb and openbox, on
# a session bus of its own with the accessibility bus, read with pyatspi (screen_reader.py).
# Usage: screen_reader.sh path/to/tulie
set -uo pipefail

game_binary=${1:?usage: screen_reader.sh path/to/tulie}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Its own session bus, so the accessibility bus it starts is this test's alone.
if [ -z "${TULIE_SCREEN_READER_BUS:-}" ]; then
  command -v dbus-run-session >/dev/null || { echo "SKIPPED: dbus-run-session is not installed"; exit 77; }
  exec env TULIE_SCREEN_READER_BUS=1 dbus-run-session -- "$0" "$@"
fi

shots=
work=$(mktemp -d)
source "$here/x_session.sh"
need_tools Xvfb openbox xdotool
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "SKIPPED: at-spi2-core is not installed"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIPPED: python3-pyatspi is not installed"; exit 77; }

install_game "$game_binary"
start_x 1280x1024
"$launcher" --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)

XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$work/game/tulie" >>"$work/tulie.log" 2>&1 &
pids+=($!)

/usr/bin/python3 "$here/screen_reader.py"
