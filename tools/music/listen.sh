#!/usr/bin/env bash
# Renders the tracks of music/ to WAV as the game plays them and prints their loudness.
# Usage: tools/music/listen.sh [OUT_DIR] [track.mid ...]   (needs fluidsynth and ffmpeg, and sox
# for spectrograms; see scripts/packages-generators.txt). A looping track is rendered twice in a
# row (NAME-twice.wav) so the loop point can be heard and measured; a sting once (NAME.wav).
# The synthesizer runs at the game's gain; TULIE_SOUNDFONT picks another soundfont than TimGM6mb,
# CHECK=1 also judges the balance (tools/music/loudness.py --check), SPECTROGRAM=1 draws each.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
OUT=${1:-$ROOT/build/music-render}
shift || true
names=()
for mid in "$@"; do names+=("$(basename "$mid" .mid)"); done
args=(--out "$OUT" --tracks)
[ "${CHECK:-0}" = 1 ] && args+=(--check)
status=0
"$ROOT/tools/music/loudness.py" "${args[@]}" ${names[@]+"${names[@]}"} || status=$?
if [ "${SPECTROGRAM:-0}" = 1 ]; then
  for wav in "$OUT"/*.wav; do
    sox "$wav" -n remix - spectrogram -x 1200 -y 400 -t "$(basename "$wav" .wav)" \
      -o "${wav%.wav}.png"
  done
fi
exit "$status"
