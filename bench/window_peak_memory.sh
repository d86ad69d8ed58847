#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Peak memory (the most resident at any time, all threads) and the most threads at once of
# a window run, on an Xvfb server of its own: start-up and the intro, the main menu with
# its jingle, the new-game sub-menu, then the game-over sequence to the end. It also says
# which renderer the window drew with (SDL's "software" one draws without OpenGL) and
# whether an OpenGL driver was loaded at all, and the CPU time of the whole run.
# usage: bench/window_peak_memory.sh [BINARY] [extra options...]
#   SCREEN (default 1280x1024) is the Xvfb screen; SDL_AUDIODRIVER (default dummy) passes through.
set -eu
binary=$(realpath "${1:-build/tolvio2}")
[ $# -gt 0 ] && shift
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (scripts/deps installs it)"; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (Debian's package time)"; exit 1; }
work=$(mktemp -d)
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/xvfb.sh"
start_xvfb "${SCREEN:-1280x1024}"

# The whole intro; the menu waits 8 s (its jingle plays out), the sub-menu 2 s; game over
# runs to its end, and with the keys used up the window closes by itself.
env -u WAYLAND_DISPLAY DISPLAY="$display" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" XDG_STATE_HOME="$work/state" \
  /usr/bin/time -f "%M %U %S" -o "$work/peak-kb" \
  "$binary" --frontend window --keys "{sleep 8}1{sleep 2}3" "$@" >/dev/null 2>"$work/stderr" &
timer=$!
# The game is the child of /usr/bin/time.
i=0
until game=$(awk '{print $1}' "/proc/$timer/task/$timer/children" 2>/dev/null) && [ -n "$game" ]; do
  i=$((i + 1)); [ $i -gt 100 ] && { echo "the game did not start"; exit 1; }
  sleep 0.05
done

threads=0
gl="no"
while kill -0 "$game" 2>/dev/null; do
  n=$(awk '/^Threads/ {print $2}' "/proc/$game/status" 2>/dev/null || echo 0)
  [ "${n:-0}" -gt "$threads" ] && threads=$n
  # Mesa's drivers: the classic DRI ones and the gallium library they became.
  grep -qE '_dri\.so|libgallium|libGLX_mesa' "/proc/$game/maps" 2>/dev/null && gl="yes"
  sleep 0.1
done
wait "$timer" || { echo "the run failed:"; cat "$work/stderr"; exit 1; }
game=""
tail -1 "$work/peak-kb" | awk -v t="$threads" -v gl="$gl" -v screen="${SCREEN:-1280x1024}" '{
  printf "peak memory of a window run on Xvfb %s: %.1f MiB (%d KiB), at most %d threads, OpenGL driver loaded: %s, CPU %.2f s\n",
    screen, $1 / 1024, $1, t, gl, $2 + $3 }'
