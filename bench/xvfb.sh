# SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the window benchmarks: starts an Xvfb server of the run's own and sets `xvfb`
# (its process) and `display`. Needs `work`, a folder the caller removes.
# usage: start_xvfb SCREEN (e.g. 1280x1024)
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb=$!
  i=0
  until [ -s "$work/display" ]; do
    i=$((i + 1)); [ $i -gt 100 ] && { echo "Xvfb did not start"; exit 1; }
    sleep 0.1
  done
  display=":$(cat "$work/display")"
}
