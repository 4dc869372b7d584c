#!/usr/bin/env bash
# Renders each track of music/ to WAV with FluidSynth and prints its length, peak and RMS level.
# Usage: tools/music/listen.sh [OUT_DIR] [track.mid ...]   (needs fluidsynth and sox; see
# scripts/packages-generators.txt). Each track is also rendered twice in a row (NAME-twice.wav)
# so the loop point can be heard and checked; add spectrograms with SPECTROGRAM=1.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
OUT=${1:-$ROOT/build/music-render}
shift || true
GAIN=${GAIN:-0.2}   # FluidSynth's own default gain
SF2=${TULIE_SOUNDFONT:-/usr/share/sounds/sf2/TimGM6mb.sf2}
mkdir -p "$OUT"
tracks=("$@")
((${#tracks[@]})) || tracks=("$ROOT"/music/*.mid)
printf '%-12s %8s %9s %9s %9s\n' track seconds 'peak dB' 'RMS dB' clipped
for mid in "${tracks[@]}"; do
  name=$(basename "$mid" .mid)
  wav=$OUT/$name.wav
  fluidsynth -ni -q -g "$GAIN" -F "$wav" -r 44100 "$SF2" "$mid" >/dev/null 2>&1
  fluidsynth -ni -q -g "$GAIN" -F "$OUT/$name-twice.wav" -r 44100 "$SF2" "$mid" "$mid" \
    >/dev/null 2>&1
  stats=$(sox "$wav" -n stats 2>&1)
  field() { awk -v key="$1" 'index($0, key) == 1 { sub(key, ""); print $1 }' <<<"$stats"; }  # whole mix
  peak=$(field 'Pk lev dB')
  clipped=$(awk -v p="$peak" 'BEGIN { print (p + 0 >= -0.1 ? "yes" : "no") }')
  printf '%-12s %8.2f %9s %9s %9s\n' "$name" "$(soxi -D "$wav")" "$peak" "$(field 'RMS lev dB')" \
    "$clipped"
  if [ "${SPECTROGRAM:-0}" = 1 ]; then
    sox "$wav" -n remix - spectrogram -x 1200 -y 400 -t "$name" -o "$OUT/$name.png"
  fi
done
