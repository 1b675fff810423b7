#!/usr/bin/env bash
# Runs a command on the X display in $DISPLAY with the openbox window manager
# running, so that window stacking, focus and activation are those a user
# meets (Xvfb alone has no window manager). Usage, under Xvfb:
#   xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/with-window-manager.sh ctest ...
set -euo pipefail

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true' EXIT

# Wait (at most 10 s) until the window manager has announced itself on the
# root window.
for _ in $(seq 100); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then break; fi
  sleep 0.1
done

"$@"
