#!/bin/sh
# CPU used while a real-clock run waits at the main menu: reads the process's own time on
# the CPU (nanoseconds, /proc/PID/schedstat) over 8 quiet seconds of a 10-second wait.
# usage: bench/idle_cpu.sh [BINARY] [extra options...]
set -eu
binary=${1:-build/tolvio2}
[ $# -gt 0 ] && shift
"$binary" --frontend headless --clock real --audio none --keys "{sleep 10}4" "$@" >/dev/null 2>&1 &
pid=$!
on_cpu() { awk '{print $1}' "/proc/$pid/schedstat"; }
sleep 8            # past start-up, the fade and the jingle (the wait for the key starts after it)
t0=$(on_cpu)
sleep 8
t1=$(on_cpu)
wait "$pid" || true
awk -v a="$t0" -v b="$t1" 'BEGIN {
  cpu = (b - a) / 1e9; printf "idle at the main menu: %.6f s CPU over 8 s = %.4f %% of one core\n", cpu, 100 * cpu / 8 }'
