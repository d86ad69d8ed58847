#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# How long the plain front end takes to hear: its output read by espeak-ng -v fi at the
# default rate, measured as the length of the speech it makes. For the town playthrough
# (the keys of headless_run_bench.cpp, typed as a player types them on standard input),
# the main menu as it comes back after the information picture, and the web portal. The
# town's time is split into the game's own text and what the front end adds (the pictures'
# and animations' words, the sounds' and the waits' words in brackets, and the "=" between
# a menu's key and its words); the game's own is the same in every build, so two builds'
# figures can be set side by side.
#   sh bench/listening.sh [BINARY]     (default build/tolvio2; its data beside it)
set -eu
binary=${1:-build/tolvio2}
data=$(dirname "$binary")/data
command -v espeak-ng >/dev/null || { echo "espeak-ng is not installed (sh scripts/deps bench)"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvio2-listening-XXXXXX")
trap 'rm -rf "$work"' EXIT

town_keys='1213{enter}111{enter}112113{enter}2{enter}2{enter}19{enter}415{enter}{enter}'

# --keys as typed on standard input: a key and its line end, {enter} an empty line.
typed() { printf '%s\n' "$1" | awk '{ i = 1
  while (i <= length($0)) { if (substr($0, i, 7) == "{enter}") { print ""; i += 7 } else { print substr($0, i, 1); i++ } } }'; }

plain() {
  mkdir -p "$work/state" "$work/config"
  XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" "$binary" --frontend plain --clock virtual \
    --audio none --time-of-day 12:00:00 >"$2" <"$1" || true
}

# Seconds of speech for a file of text: 16-bit mono samples at 22,050 Hz after a 44-byte header.
seconds() { espeak-ng -v fi --stdout -f "$1" 2>/dev/null | wc -c | awk '{ printf "%.1f", ($1 - 44) / 44100 }'; }

# The game's own lines: not the narrator's in brackets, not a picture's words (but a menu's
# choices drawn in the picture are the game's), without the "=" after a menu's key.
cat "$data"/descriptions/*.txt >"$work/described"
own() {
  awk -v described="$work/described" 'BEGIN { while ((getline l < described) > 0) if (l != "") d[l] = 1 }
    /^\[.*\]$/ { next }
    /^[0-9] (= )?[^ ]/ { sub(/^[0-9] = /, substr($0, 1, 2)); print; next }
    ($0 in d) { next }
    { print }' "$1"
}

typed "$town_keys" >"$work/town.in"
plain "$work/town.in" "$work/town.txt"
own "$work/town.txt" >"$work/town-own.txt"
all=$(seconds "$work/town.txt")
game=$(seconds "$work/town-own.txt")
echo "town playthrough: $(wc -l <"$work/town.txt") lines, $all s in all; the game's own text $game s," \
  "the front end's words $(awk -v a="$all" -v g="$game" 'BEGIN { printf "%.1f", a - g }') s"

# The menu again after the information picture: the fourth screen (intro, menu, picture, menu).
printf '2\n\n4\n' >"$work/menu.in"
plain "$work/menu.in" "$work/menu.txt"
awk 'BEGIN { RS = "" } NR == 4 { print; exit }' "$work/menu.txt" >"$work/menu-again.txt"
echo "the main menu coming back: $(seconds "$work/menu-again.txt") s ($(wc -l <"$work/menu-again.txt") lines)"

# The portal: from its title to its last link, and what the game then waits for.
printf '1\n2\n1\n9\n\n5\n0\n4\n' >"$work/portal.in"
plain "$work/portal.in" "$work/portal.txt"
awk '/^iNET keskuskatu/ { on = 1 } on && done { if (/^\[.*\]$/) print; exit } on { print } on && /Pois netistä$/ { done = 1 }' \
  "$work/portal.txt" >"$work/portal-screen.txt"
echo "the web portal: $(seconds "$work/portal-screen.txt") s ($(wc -l <"$work/portal-screen.txt") lines)"
