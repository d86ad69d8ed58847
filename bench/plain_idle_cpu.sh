#!/bin/sh
# CPU used while the plain front end waits at the main menu for a line on standard input:
# the process's own time on the CPU (/proc/PID/schedstat) over 8 quiet seconds of its wait.
# Standard input is a pipe that stays open, as a player's terminal does.
# usage: bench/plain_idle_cpu.sh [BINARY] [extra options...]
set -eu
binary=${1:-build/tolvio2}
[ $# -gt 0 ] && shift
work=$(mktemp -d)
mkfifo "$work/keys"
trap 'kill "$pid" 2>/dev/null || true; exec 3>&-; rm -rf "$work"' EXIT
"$binary" --frontend plain --audio none --transcript "$work/transcript" "$@" \
  <"$work/keys" >/dev/null 2>&1 &
pid=$!
exec 3>"$work/keys"
on_cpu() { awk '{print $1}' "/proc/$pid/schedstat"; }
# The intro plays out on the real clock; the jingle starts on the menu picture.
i=0
until grep -q " open McClane.wav ===" "$work/transcript" 2>/dev/null; do
  i=$((i + 1)); [ $i -gt 600 ] && { echo "the menu never came"; exit 1; }
  sleep 0.1
done
sleep 5
t0=$(on_cpu)
sleep 8
t1=$(on_cpu)
# The end of the input ends the run the orderly way.
exec 3>&-
wait "$pid" || true
awk -v a="$t0" -v b="$t1" 'BEGIN {
  cpu = (b - a) / 1e9; printf "plain front end, idle at the main menu: %.6f s CPU over 8 s = %.4f %% of one core\n", cpu, 100 * cpu / 8 }'
