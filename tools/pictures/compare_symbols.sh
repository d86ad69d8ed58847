#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the ways a terminal can show a picture side by side, as a player sees them: the
# info picture drawn by kuv2term in a real xterm (as a VT340, so that it takes sixels) on
# an Xvfb server of its own, each window grabbed to a PNG.
#   tools/pictures/compare_symbols.sh [BUILD [OUT [COLUMNSxROWS [PICTURE]]]]
# defaults: build, doc/screenshots, 80x25, info. Needs xterm, Xvfb, ffmpeg and a font
# with the sextants (Debian's fonts-unifont gives xterm one to fall back on).
set -e
build=${1:-build}
out=${2:-doc/screenshots}
geometry=${3:-80x25}
picture=${4:-info}
cmake --build "$build" --target kuv2term data >/dev/null
mkdir -p "$out"
tmp=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT INT TERM

Xvfb -displayfd 3 -screen 0 2000x1400x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb=$!
while [ ! -s "$tmp/display" ]; do sleep 0.1; done
display=:$(cat "$tmp/display")

for way in half blocks sextants full sixels; do
  rm -f "$tmp/size"
  # No border, so that the window is the terminal's cells and nothing else.
  xterm -display "$display" -geometry "$geometry+0+0" -b 0 -bw 0 -fa 'DejaVu Sans Mono' -fs 11 \
    -bg black -fg grey -xrm 'XTerm*decTerminalID: vt340' -xrm 'XTerm*numColorRegisters: 256' \
    -e sh -c "'$build/tools/kuv2term' '$build/data-stage/$picture' $way 2>'$tmp/size.part' &&
              mv '$tmp/size.part' '$tmp/size'; sleep 30" &
  terminal=$!
  while [ ! -s "$tmp/size" ]; do sleep 0.1; done
  sleep 1  # let xterm paint what it was sent
  pixels=$(cut -d' ' -f2 "$tmp/size")
  ffmpeg -loglevel error -y -f x11grab -draw_mouse 0 -video_size "$pixels" -i "$display+0,0" -frames:v 1 \
    "$tmp/shot.png"
  # 128 colours without dithering: the same look in a third of the bytes.
  ffmpeg -loglevel error -y -i "$tmp/shot.png" \
    -vf 'split[a][b];[a]palettegen=max_colors=128[p];[b][p]paletteuse=dither=none' \
    "$out/$picture-$geometry-$way.png"
  kill "$terminal"
  wait "$terminal" 2>/dev/null || true
  echo "$out/$picture-$geometry-$way.png ($(cat "$tmp/size"))"
done
