#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU of a terminal run while it waits for a key, inside tmux: the main menu (a picture)
# and the new-game sub-menu (text), 10 seconds each. Every thread of the process counts,
# those that ended too (/proc/PID/stat, user and system time in clock ticks).
# usage: bench/terminal_idle_cpu.sh [BINARY] [extra options...]
#   TOLVIO2_PICTURES (default symbols) and SDL_AUDIODRIVER pass through to the game.
set -eu
binary=$(realpath "${1:-build/tolvio2}")
[ $# -gt 0 ] && shift
command -v tmux >/dev/null || { echo "tmux is not installed (scripts/deps installs it)"; exit 1; }
work=$(mktemp -d)
socket="tolvio2-bench-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

cat > "$work/run.sh" <<EOF
echo \$\$ > "$work/pid"
exec env -u DISPLAY -u WAYLAND_DISPLAY XDG_STATE_HOME="$work/state" TOLVIO2_PICTURES=${TOLVIO2_PICTURES:-symbols} "$binary" --frontend terminal --transcript "$work/transcript" $* 2>/dev/null
EOF
env -u TMUX tmux -L "$socket" -f /dev/null new-session -d -s game -x 80 -y 25 "sh $work/run.sh"
while [ ! -s "$work/pid" ]; do sleep 0.1; done
pid=$(cat "$work/pid")

hz=$(getconf CLK_TCK)
on_cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
screen_has() { tmux -L "$socket" capture-pane -p -t game | grep -q "$1"; }
measure() {
  t0=$(on_cpu)
  sleep 10
  t1=$(on_cpu)
  awk -v a="$t0" -v b="$t1" -v hz="$hz" -v what="$1" 'BEGIN {
    cpu = (b - a) / hz; printf "%-28s %.2f s CPU over 10 s = %.2f %% of one core (one tick is %.2f %%)\n",
      what, cpu, 10 * cpu, 10 / hz }'
}

# Start-up, the intro, the fade and the menu picture come first; the jingle starts on the
# picture and 5 s later has been handed over and played out.
i=0
until grep -q " open McClane.wav ===" "$work/transcript" 2>/dev/null; do
  i=$((i + 1)); [ $i -gt 600 ] && { echo "the menu never came"; exit 1; }
  sleep 0.1
done
sleep 5
measure "waiting at the main menu:"
tmux -L "$socket" send-keys -t game 1
i=0
until screen_has "Mitä tehdään"; do
  i=$((i + 1)); [ $i -gt 200 ] && { echo "the sub-menu never came"; exit 1; }
  sleep 0.1
done
sleep 1
measure "waiting at the sub-menu:"
