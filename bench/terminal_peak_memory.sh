#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Peak memory (the most resident at any time, all threads) of a terminal run inside tmux:
# start-up, the main menu with its jingle, the information and story pictures, then the
# game-over sequence to the end. /usr/bin/time reports it when the run is over; without
# it, the peak is read from /proc/PID/status (VmHWM) while the run goes on.
# usage: bench/terminal_peak_memory.sh [BINARY] [extra options...]
#   TOLVIO2_PICTURES (default symbols) and SDL_AUDIODRIVER (default dummy) pass through;
#   PANE (default 80x25) is the pane's size, up to tmux's 10000x10000.
set -eu
PANE=${PANE:-80x25}
binary=$(realpath "${1:-build/tolvio2}")
[ $# -gt 0 ] && shift
command -v tmux >/dev/null || { echo "tmux is not installed (scripts/deps installs it)"; exit 1; }
work=$(mktemp -d)
socket="tolvio2-bench-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

timer=""
[ -x /usr/bin/time ] && timer="/usr/bin/time -f %M -o $work/peak-kb"
{
  echo "echo \$\$ > '$work/shell'"
  echo "$timer env -u DISPLAY -u WAYLAND_DISPLAY XDG_STATE_HOME=\"$work/state\" TOLVIO2_PICTURES=${TOLVIO2_PICTURES:-symbols}" \
       "SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} '$binary' --frontend terminal $* 2>/dev/null"
  echo "echo done > '$work/ended'"
} > "$work/run.sh"
env -u TMUX tmux -L "$socket" -f /dev/null new-session -d -s game \
  -x "${PANE%x*}" -y "${PANE#*x}" "sh $work/run.sh; sleep 600"
while [ ! -s "$work/shell" ]; do sleep 0.1; done
sleep 0.3
# The game: the shell's child, or the child of /usr/bin/time.
shell=$(cat "$work/shell")
pid=$(awk '{print $1}' "/proc/$shell/task/$shell/children")
[ -n "$timer" ] && pid=$(awk '{print $1}' "/proc/$pid/task/$pid/children")

peak=0
running() { [ ! -e "$work/ended" ]; }
watch() {  # watch SECONDS: notes the peak while the run goes on
  i=0
  while [ $i -lt $(($1 * 10)) ] && running; do
    hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ "${hwm:-0}" -gt "$peak" ] && peak=$hwm
    sleep 0.1
    i=$((i + 1))
  done
}
keys() { env -u TMUX tmux -L "$socket" send-keys -t game "$@"; }

watch 10                                # start-up, the fade, the menu picture and the jingle
keys 2; watch 3; keys Enter; watch 9    # the information picture, then the menu again
keys 3; watch 3; keys Enter; watch 9    # the story picture, then the menu again
keys 4; watch 30                        # game over: the credits and the farewell sound
running && { echo "the run did not end"; exit 1; }
[ -s "$work/peak-kb" ] && peak=$(tail -1 "$work/peak-kb")
awk -v kb="$peak" -v p="${TOLVIO2_PICTURES:-symbols}" -v pane="$PANE" 'BEGIN {
  printf "peak memory of a terminal run (pictures: %s, %s): %.1f MB (%d KiB)\n", p, pane, kb * 1024 / 1e6, kb }'
