#!/usr/bin/env bash
# Trial under a window manager: the main window and a dialog keep their place.
#   scripts/trial-window-place.sh [display number] [program]
# Starts Xvfb and openbox on the display, then starts and exits the program three times in a
# scratch folder and opens the About box three times; each start must put the window where the
# last Exit left it, and each opening must put the box where the last one stood. Then it
# maximises the window and exits: the next start must be maximised, and restoring the window
# must give back its place from before. Exits 77 (skipped) when Xvfb, openbox, xdotool, xprop
# or xwininfo is missing, 1 when a place moved.
set -u
display=":${1:-16}"
program="$(realpath "${2:-build/vantrel}")"
for tool in Xvfb openbox xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
[ -x "$program" ] || { echo "no program at $program"; exit 1; }

folder="$(mktemp -d /tmp/vantrel-window-place.XXXXXX)"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
stop() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  rm -rf "$folder"
}
trap stop EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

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
[ "$failed" = 0 ] && echo "the window and the box kept their places" || echo "FAILED"
exit "$failed"
