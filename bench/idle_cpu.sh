#!/bin/sh
# CPU used while a real-clock run waits at the main menu: samples the process's own
# user+system time over the quiet part of a 10-second wait.
# usage: bench/idle_cpu.sh [BINARY] [extra options...]
set -eu
binary=${1:-build/tolvio2}
[ $# -gt 0 ] && shift
hz=$(getconf CLK_TCK)
"$binary" --frontend headless --clock real --audio none --keys "{sleep 10}4" "$@" >/dev/null 2>&1 &
pid=$!
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
sleep 3            # past start-up, the fade and the jingle's hand-over
t0=$(ticks)
sleep 6
t1=$(ticks)
wait "$pid" || true
awk -v a="$t0" -v b="$t1" -v hz="$hz" 'BEGIN {
  cpu = (b - a) / hz; printf "idle at the main menu: %.3f s CPU over 6 s = %.2f %% of one core\n", cpu, 100 * cpu / 6 }'
