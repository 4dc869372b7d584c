#!/usr/bin/env bash
# SIGINT, SIGTERM and SIGHUP end a running game as "Exit" does: status 0, the settings file whole,
# no temporary file left beside it. The sound device is open (SDL's silent driver) when the signal
# comes, as it is in play.
# Usage: stop_signals.sh path/to/tulie
set -uo pipefail
game=${1:?usage: stop_signals.sh path/to/tulie}
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT

failures=0
for signal in INT TERM HUP; do
  config=$work/$signal
  mkdir -p "$config/Tulie"
  printf '[Level]\nLevel=7\n' >"$config/Tulie/Tulie.ini"
  XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$game" \
    >"$work/$signal.log" 2>&1 &
  pid=$!
  # The title screen writes the program folder at start; then the sound gets a moment to open.
  for _ in $(seq 200); do grep -q '^Path=' "$config/Tulie/Tulie.ini" 2>/dev/null && break; sleep 0.05; done
  sleep 1
  kill -s "$signal" "$pid"
  for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAILED: SIG$signal did not end the game within 10 s"
    kill -9 "$pid"
    failures=$((failures + 1))
  fi
  wait "$pid"
  status=$?
  pid=
  leftovers=$(find "$config/Tulie" -mindepth 1 ! -name Tulie.ini)
  if [ "$status" -ne 0 ]; then
    echo "FAILED: SIG$signal: exit status $status, expected 0"
    failures=$((failures + 1))
  elif ! grep -qx 'Level=7' "$config/Tulie/Tulie.ini" || ! grep -q '^Path=' "$config/Tulie/Tulie.ini"; then
    echo "FAILED: SIG$signal: the settings file lost an entry:"
    cat "$config/Tulie/Tulie.ini"
    failures=$((failures + 1))
  elif [ -n "$leftovers" ]; then
    echo "FAILED: SIG$signal left files beside the settings: $leftovers"
    failures=$((failures + 1))
  else
    echo "ok: SIG$signal ended the game with status 0, settings whole"
  fi
  ((failures)) && { echo "--- program output:"; cat "$work/$signal.log"; }
done
exit $((failures > 0))
