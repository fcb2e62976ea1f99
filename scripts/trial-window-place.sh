#!/usr/bin/env bash
# Trial under a window manager: the main window and a dialog keep their place.
#   scripts/trial-window-place.sh [display number] [program]
# Starts Xvfb and openbox on the display, then starts and exits the program three times in a
# scratch folder and opens the About box three times; each start must put the window where the
# last Exit left it, and each opening must put the box where the last one stood. Then it
# maximises the window and exits: the next start must be maximised, and restoring the window
# must give back its place from before. Last, a busy machine: on a 1366 x 768 screen at 120 dpi,
# with every core kept busy and the window manager at the lowest priority, so that its answers
# come late, the window must fit the screen, frame and all, at each of six starts (two without
# settings), and stand where the last Exit left it. And on a 1024 x 768 screen at 144 dpi, where X
# scales the window's pixels by 1.5, the frame must lie on the screen at each of four starts.
# Exits 77 (skipped) when Xvfb, openbox, xdotool, xprop or xwininfo is missing, 1 when a place
# moved or the window did not fit.
set -u
display=":${1:-16}"
program="$(realpath "${2:-build/vantrel}")"
for tool in Xvfb openbox xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
[ -x "$program" ] || { echo "no program at $program"; exit 1; }

folder="$(mktemp -d /tmp/vantrel-window-place.XXXXXX)"
spinners=()
start_display() {   # Xvfb of the size given, and openbox on it at the niceness given (0)
  Xvfb "$display" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  if ! kill -0 "$xvfb" 2>/dev/null || [ "$(xdotool getdisplaygeometry | tr ' ' x)" != "$1" ]; then
    echo "display $display is taken: give the number of a free one"
    exit 1
  fi
  nice -n "${2:-0}" openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
}
stop_display() {
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  wm=""
  xvfb=""
}
stop() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null
  for spinner in "${spinners[@]}"; do kill "$spinner" 2>/dev/null; done
  stop_display
  rm -rf "$folder"
}
trap stop EXIT
export DISPLAY="$display"
start_display 1280x1024

geometry() {   # "x y width height" of the window's own area as the window manager reports it
  xdotool getwindowgeometry "$1" | awk '/Position/ {split($2, p, ","); x = p[1]; y = p[2]}
                                       /Geometry/ {split($2, g, "x"); print x, y, g[1], g[2]}'
}

cd "$folder"
failed=0
first=""
for cycle in 1 2 3; do
  "$program" >/dev/null 2>&1 &
  app=$!
  window="$(xdotool search --sync --onlyvisible --name '^Vantrel - Version' | head -1)"
  sleep 1.5   # the settings applied and the relayout done
  place="$(geometry "$window")"
  echo "start $cycle: window at $place; $(grep -a '^Window=' Vantrel.ini 2>/dev/null | head -1)"
  if [ "$cycle" -gt 1 ] && [ "$place" != "$last" ]; then
    echo "  moved: the last Exit left it at $last"
    failed=1
  fi
  if [ "$cycle" = 1 ]; then
    for opening in 1 2 3; do
      xdotool windowactivate --sync "$window" key --clearmodifiers alt+h
      sleep 0.3
      xdotool key Up Return
      box="$(xdotool search --sync --onlyvisible --name '^About Vantrel$' | head -1)"
      sleep 0.5
      box_place="$(geometry "$box")"
      echo "  About box opening $opening at $box_place"
      if [ -n "$first" ] && [ "$box_place" != "$first" ]; then
        echo "  moved: the first opening stood at $first"
        failed=1
      fi
      first="$box_place"
      xdotool key Escape
      sleep 0.5
    done
  fi
  # Nudge the window once so that the next start has a place of its own to restore.
  [ "$cycle" = 1 ] && xdotool windowmove --sync "$window" 140 90 && sleep 0.5
  last="$(geometry "$window")"
  xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
  wait "$app"
  app=""
done
# Maximised at Exit: the next start is maximised again, and restoring it gives back the place it
# had before it was maximised.
maximised() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }
toggle_maximised() {   # a double click on the title bar, just above the window's own area
  local x y w
  x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}')
  w=$(xwininfo -id "$1" | awk '/Width:/ {print $2}')
  xdotool mousemove $((x + w / 2)) $((y > 8 ? y - 8 : 4)) click --repeat 2 --delay 80 1
  sleep 1
}
for cycle in 1 2; do
  "$program" >/dev/null 2>&1 &
  app=$!
  window="$(xdotool search --sync --onlyvisible --name '^Vantrel - Version' | head -1)"
  sleep 1.5
  if [ "$cycle" = 1 ]; then
    normal="$(geometry "$window")"
    toggle_maximised "$window"
    maximised "$window" || { echo "  the window manager did not maximise the window"; failed=1; }
  else
    maximised "$window" || { echo "  not maximised again after an Exit while maximised"; failed=1; }
    toggle_maximised "$window"
    place="$(geometry "$window")"
    echo "maximised Exit: restored to $place; $(grep -a '^Window=' Vantrel.ini | head -1)"
    if [ "$place" != "$normal" ]; then
      echo "  restored elsewhere: it stood at $normal before it was maximised"
      failed=1
    fi
  fi
  xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
  wait "$app"
  app=""
done

# A busy machine, where the window manager (at the lowest priority) answers late. The frame's
# rectangle: the window's own with the frame the window manager reports around it.
frame_geometry() {
  local x y w h left right top bottom
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
                                               /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}')
  IFS=', ' read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}
frame_fits() {   # frame_fits x y width height screen-width screen-height
  [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le "$5" ] && [ $(($2 + $4)) -le "$6" ]
}
stop_display
start_display 1366x768 19
for _ in $(seq $(($(nproc) + 4))); do
  (while :; do :; done) &
  spinners+=($!)
done
last=""
for cycle in 1 2 3 4 5 6; do
  # The first two start without settings, the others where the last Exit left the window.
  [ "$cycle" -le 2 ] && rm -f "$folder/Vantrel.ini" && last=""
  QT_FONT_DPI=120 "$program" >/dev/null 2>&1 &
  app=$!
  sleep 3   # long enough for the answers of a busy window manager
  window=""
  for _ in $(seq 50); do   # the window that shows now, not one that was gone meanwhile
    window="$(xdotool search --onlyvisible --name '^Vantrel - Version' | head -1)"
    [ -n "$window" ] && xwininfo -id "$window" >/dev/null 2>&1 && break
    sleep 0.2
  done
  read -r fx fy fw fh < <(frame_geometry "$window")
  place="$(geometry "$window")"
  echo "busy start $cycle: frame at $fx $fy $fw $fh, window at $place"
  if ! frame_fits "$fx" "$fy" "$fw" "$fh" 1366 768; then
    echo "  the window does not fit the 1366 x 768 screen"
    failed=1
  fi
  if [ -n "$last" ] && [ "$place" != "$last" ]; then
    echo "  moved: the last Exit left it at $last"
    failed=1
  fi
  last="$place"
  timeout 20 xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
  timeout 20 tail --pid="$app" -f /dev/null || { echo "  did not end at Alt+F4"; failed=1; kill "$app"; }
  app=""
done
for spinner in "${spinners[@]}"; do kill "$spinner" 2>/dev/null; done
spinners=()

# A 1024 x 768 screen at 144 dpi: Qt rounds the screen's size and the frame into the window's
# pixels, and a window fitted to those would run a pixel past the right and the bottom edge.
stop_display
start_display 1024x768
for cycle in 1 2 3 4; do
  [ "$cycle" -le 2 ] && rm -f "$folder/Vantrel.ini"
  QT_FONT_DPI=144 "$program" >/dev/null 2>&1 &
  app=$!
  window="$(xdotool search --sync --onlyvisible --name '^Vantrel - Version' | head -1)"
  sleep 1.5
  read -r fx fy fw fh < <(frame_geometry "$window")
  echo "144 dpi start $cycle: frame at $fx $fy $fw $fh, window at $(geometry "$window")"
  if ! frame_fits "$fx" "$fy" "$fw" "$fh" 1024 768; then
    echo "  the window does not fit the 1024 x 768 screen"
    failed=1
  fi
  timeout 20 xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
  timeout 20 tail --pid="$app" -f /dev/null || { echo "  did not end at Alt+F4"; failed=1; kill "$app"; }
  app=""
done

[ "$failed" = 0 ] && echo "the window and the box kept their places, and the window fitted a busy machine's screen" || echo "FAILED"
exit "$failed"
