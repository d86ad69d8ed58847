#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU of a window run while it waits for a key, on an Xvfb server of its own: the main
# menu (a picture) and the new-game sub-menu (text), 10 seconds each. Every thread of the
# process counts, those that ended too (/proc/PID/stat, user and system time in clock ticks).
# usage: bench/window_idle_cpu.sh [BINARY] [extra options...]
#   SHOTS_TO=DIR keeps the window's pictures of the two menus there.
set -eu
binary=$(realpath "${1:-build/tolvio2}")
[ $# -gt 0 ] && shift
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (scripts/deps installs it)"; exit 1; }
work=$(mktemp -d)
mkdir "$work/shots"
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/xvfb.sh"
start_xvfb 1280x1024

# Esc cuts the intro short; each menu then waits 12 s for its key (the hold runs from the
# moment the menu waits), and the measure takes 10 of them.
env -u WAYLAND_DISPLAY DISPLAY="$display" XDG_STATE_HOME="$work/state" TOLVIO2_WINDOW_SHOTS="$work/shots" \
  "$binary" --frontend window --keys "{esc}{sleep 12}1{sleep 12}3" "$@" >/dev/null 2>&1 &
game=$!

hz=$(getconf CLK_TCK)
on_cpu() { awk '{print $14 + $15}' "/proc/$game/stat"; }
wait_for_shot() {
  i=0
  until [ -e "$work/shots/$1-window.png" ]; do
    i=$((i + 1)); [ $i -gt 600 ] && { echo "the window never waited at $2"; exit 1; }
    sleep 0.1
  done
}
measure() {
  t0=$(on_cpu)
  sleep 10
  t1=$(on_cpu)
  awk -v a="$t0" -v b="$t1" -v hz="$hz" -v what="$1" 'BEGIN {
    cpu = (b - a) / hz; printf "%-28s %.2f s CPU over 10 s = %.2f %% of one core (one tick is %.2f %%)\n",
      what, cpu, 10 * cpu, 10 / hz }'
}

wait_for_shot 001 "the main menu"
sleep 1
measure "waiting at the main menu:"
wait_for_shot 002 "the sub-menu"
sleep 1
measure "waiting at the sub-menu:"
if [ -n "${SHOTS_TO:-}" ]; then
  mkdir -p "$SHOTS_TO"
  cp "$work/shots/001-window.png" "$SHOTS_TO/main-menu.png"
  cp "$work/shots/002-window.png" "$SHOTS_TO/sub-menu.png"
fi
wait "$game" || true
game=""
