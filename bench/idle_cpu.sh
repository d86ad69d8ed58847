#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU used while a real-clock run waits at the main menu: reads the process's own time on
# the CPU (nanoseconds, /proc/PID/schedstat) over 8 quiet seconds of its wait.
# Headless by default; FRONTEND=plain waits for a line on standard input instead, a pipe
# that stays open as a player's terminal does.
# usage: [FRONTEND=plain] bench/idle_cpu.sh [BINARY] [extra options...]
set -eu
binary=${1:-build/tolvio2}
[ $# -gt 0 ] && shift
frontend=${FRONTEND:-headless}
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
if [ "$frontend" = plain ]; then
  mkfifo "$work/keys"
  XDG_STATE_HOME="$work/state" "$binary" --frontend plain --audio none --transcript "$work/transcript" "$@" \
    <"$work/keys" >/dev/null 2>&1 &
  pid=$!
  exec 3>"$work/keys"
else
  # Esc cuts the intro short; the menu then waits 30 s for its key.
  "$binary" --frontend headless --clock real --audio none --keys "{esc}{sleep 30}4" \
    --transcript "$work/transcript" "$@" >/dev/null 2>&1 &
  pid=$!
fi
on_cpu() { awk '{print $1}' "/proc/$pid/schedstat"; }
# The jingle starts on the menu picture; 5 s later it has been handed over and played out.
i=0
until grep -q " open McClane.wav ===" "$work/transcript" 2>/dev/null; do
  i=$((i + 1)); [ $i -gt 600 ] && { echo "the menu never came"; exit 1; }
  sleep 0.1
done
sleep 5
t0=$(on_cpu)
sleep 8
t1=$(on_cpu)
kill "$pid" 2>/dev/null || true
wait "$pid" || true
awk -v a="$t0" -v b="$t1" -v f="$frontend" 'BEGIN {
  cpu = (b - a) / 1e9; printf "%s, idle at the main menu: %.6f s CPU over 8 s = %.4f %% of one core\n", f, cpu, 100 * cpu / 8 }'
