# What the end-to-end scripts share: the game in a folder of its own, a private X server with a window
# manager, and small verbs for finding windows, clicking, pressing keys and saving screenshots.
# Sourced, never run.
# Needs: $work (a scratch folder, removed on exit) and, for screenshots, $shots (a folder, or empty).

# How long any wait may last before it counts as a hang, in seconds. On a loaded machine starting
# the program or mapping a window can take many seconds; every wait below polls for what it needs
# and ends as soon as that holds, so a quiet machine never waits this long.
patience=60

# Succeeds as soon as the command does, polling ten times a second; fails after $patience seconds.
eventually() {
  for _ in $(seq $((patience * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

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
  eventually test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=:$(head -n1 "$work/display")
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  eventually wm_running || fail "openbox did not start: $(cat "$work/openbox.log")"
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Prints the id of a visible window whose title is exactly $1 (and, given $2, of that client
# size) as soon as there is one.
window() { eventually visible_window "$@"; }
visible_window() {
  local name=$1 size=${2:-} id
  for id in $(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null); do
    if [ -z "$size" ] || xdotool getwindowgeometry "$id" | grep -q "Geometry: $size"; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
# Succeeds once no visible window has that title.
gone() { eventually no_window "$1"; }
no_window() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
# Succeeds once that window is no longer shown.
hidden() { ! xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1"; }
# Waits until the window stands where it will stay: each screen centres its frame on the screen
# when it becomes active, and again once the window manager has framed it, which on a loaded
# machine can come well after the window is mapped. A click aimed before that would land beside
# its target. Framed and centred is where a screen comes to rest; a framed window that stands off
# the centre (at scale 1.5 a result screen stands 9 pixels too high) counts once it has stood
# still for a second.
settled() {
  still_since=
  still_at=
  eventually at_rest "$1" ||
    fail "window $1 never came to rest: $(xwininfo -id "$1" | grep -E 'Absolute|Width|Height' | tr -s ' \n' ' ')"
}
at_rest() {
  local now where
  now=$(date +%s%N)
  where=$(xwininfo -id "$1" 2>/dev/null | grep -E 'Absolute|Width|Height')
  if [ "$where" != "$still_at" ]; then
    still_at=$where
    still_since=$now
  fi
  centred "$1" && return 0
  framed "$1" && ((now - still_since >= 1000000000))
}
framed() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }
# Succeeds when the window has its frame and the frame is centred on the screen, to within the
# rounding of a scaled display.
centred() {
  local extents left right top bottom x y width height screen_width screen_height
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p')
  [ -n "$extents" ] || return 1
  IFS=', ' read -r left right top bottom <<<"$extents"
  eval "$(xwininfo -id "$1" 2>/dev/null | awk -F: '
    /Absolute upper-left X/ { print "x=" $2 + 0 } /Absolute upper-left Y/ { print "y=" $2 + 0 }
    /^ *Width/ { print "width=" $2 + 0 } /^ *Height/ { print "height=" $2 + 0 }')"
  [ -n "${height:-}" ] || return 1
  read -r screen_width screen_height < <(xdotool getdisplaygeometry)
  local dx=$((x - left - (screen_width - width - left - right) / 2))
  local dy=$((y - top - (screen_height - height - top - bottom) / 2))
  ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2))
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
