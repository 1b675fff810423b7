#!/usr/bin/env bash
# Starts the program on the current X display and waits for its main window
# captioned "KELMIR" to appear.
set -u
exe="$1"
"$exe" &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null' EXIT
for _ in $(seq 1 100); do
  if ! kill -0 $pid 2>/dev/null; then
    echo "kelmir exited before showing its window"
    exit 1
  fi
  if xwininfo -root -tree 2>/dev/null | grep -q '"KELMIR"'; then
    echo "window \"KELMIR\" shown"
    exit 0
  fi
  sleep 0.2
done
echo "no window captioned KELMIR within 20 s"
exit 1
