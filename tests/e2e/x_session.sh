# What the end-to-end scripts share: the game in a folder of its own, a private X server with a window
# manager, and small verbs for finding windows, clicking, pressing keys and saving screenshots.
# Sourced, never run.
# Needs: $work (a scratch folder, removed on exit) and, for screenshots, $shots (a folder, or empty).

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Exits 77 (skipped) with a plain reason when one of the named tools is missing.
need_tools() {
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIPPED: $tool is not installed (see scripts/packages.txt); the end-to-end test needs it."
      exit 77
    fi
  done
}

fail() {
  echo "FAILED: $*"
  echo "--- visible windows:"
  for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    echo "  $(xdotool getwindowname "$w") $(xdotool getwindowgeometry "$w" | tr -s ' \n' ' ')"
  done
  echo "--- settings file:"
  cat "$work/config/Tulie/Tulie.ini" 2>/dev/null
  echo "--- program output:"
  cat "$work/tulie.log" 2>/dev/null
  exit 1
}

# The game, alone in $work/game with two small levels: Right picks the flower (a win), Down walks
# into the hydrant's jet (a loss). The program folder is wherever the program is. Its settings go
# to $work/config.
install_game() {  # path/to/tulie
  mkdir -p "$work/game" "$work/config"
  cp "$1" "$work/game/tulie"
  local level=$'GF XXXXXXXX\r\n   LXXXXXXX\r\n'
  for _ in 1 2 3 4 5 6; do level+=$'XXXXXXXXXXX\r\n'; done
  printf '%s' "$level" >"$work/game/lvl1.dat"
  printf '%s' "$level" >"$work/game/lvl2.dat"
}

# A private X server of the given size and a window manager, so activation and focus are the real
# thing. Sets DISPLAY.
start_x() {  # screen size, e.g. 1280x1024
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  exec 3>&-
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=:$(head -n1 "$work/display")
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
}

# Waits up to 10 s for a visible window whose title is exactly $1 (and, given $2, of that
# client size); prints its id.
window() {
  local name=$1 size=${2:-} id
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null); do
      if [ -z "$size" ] || xdotool getwindowgeometry "$id" | grep -q "Geometry: $size"; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}
# Succeeds once no visible window has that title (within 10 s).
gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
# Waits (up to 3 s) until the window has stopped moving: a screen centres itself when it becomes
# active, and on a loaded machine that can come after it is mapped.
settled() {
  local before after
  before=$(xdotool getwindowgeometry "$1" 2>/dev/null)
  for _ in $(seq 10); do
    sleep 0.3
    after=$(xdotool getwindowgeometry "$1" 2>/dev/null)
    [ "$after" = "$before" ] && return 0
    before=$after
  done
}
click() {  # window, x, y in its client area
  settled "$1"
  xdotool mousemove --window "$1" "$2" "$3" && sleep 0.2 && xdotool click 1
}
press() {  # window, key
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"
  sleep 0.2
  xdotool key "$2"
}
shot() {  # window, name
  [ -n "$shots" ] || return 0
  mkdir -p "$shots"
  sleep 0.5
  import -window "$1" "$shots/$2.png" 2>/dev/null || xwd -id "$1" -out "$shots/$2.xwd"
}
