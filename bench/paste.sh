#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A pasted line: the plain front end on the virtual clock, standard input a 10 MB line at
# the main menu and another into the web search, against a run that types only its choices;
# and the menu's paste once more on the real clock, where the input comes while the intro plays.
# For each: the wall time, the peak memory (/usr/bin/time) and the size of the current
# game's journal and of the --journal record.
# usage: bench/paste.sh [BINARY]
set -eu
binary=$(realpath "${1:-build/tolvio2}")
[ -x /usr/bin/time ] || { echo "/usr/bin/time is not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
line() { head -c "$1" /dev/zero | tr '\0' "$2"; echo; }
to_search='1
2
1
9

3'
{ echo 4; } > "$work/typed"
{ line 10000000 x; echo 4; } > "$work/menu"
{ echo "$to_search"; line 10000000 k; } > "$work/search"
cp "$work/menu" "$work/menu-real"
for input in typed menu search menu-real; do
  rm -rf "$work/state" "$work/config"
  clock=virtual
  [ "$input" = menu-real ] && clock=real
  start=$(date +%s.%N)
  XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" /usr/bin/time -f %M -o "$work/peak" \
    "$binary" --frontend plain --clock $clock --audio none --journal "$work/record" <"$work/$input" >/dev/null 2>&1 || true
  end=$(date +%s.%N)
  current=$(stat -c %s "$work/state/tolvio2/current.journal" 2>/dev/null || echo "none (the game ended)")
  awk -v what="$input" -v s="$start" -v e="$end" -v kb="$(tail -1 "$work/peak")" \
      -v record="$(stat -c %s "$work/record")" -v current="$current" 'BEGIN {
    printf "%-9s %6.2f s, peak %.1f MB, --journal %d B, current.journal %s\n", what, e - s, kb * 1024 / 1e6, record, current }'
done
