#!/usr/bin/env bash
# CPU time that a program costs while it waits in real-time pace, measured
# with /usr/bin/time over ten-second waits: a key wait, 100 x delay(100) and
# a retrace poll, headless and in a window (on its own Xvfb when no display
# is set). Usage: bench/pacing_cpu.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: pacing_cpu.sh BUILD_DIR}
probe="$build/bench/pacing_probe"
[ -x "$probe" ] || { echo "no $probe: build the pacing_probe target" >&2; exit 1; }

# CPU seconds (user + sys) of a command, from /usr/bin/time; wall seconds too.
cpu_and_wall() {
  local report
  report=$(mktemp)
  /usr/bin/time -f "%U %S %e" -o "$report" "$@" >/dev/null
  awk '{ printf "%.2f %.2f\n", $1 + $2, $3 }' "$report"
  rm -f "$report"
}

# Prints the whole run's CPU share, and the wait's alone: the run less what
# starting and ending the program cost (the "none" run, $baseline).
measure() {
  local label=$1; shift
  read -r cpu wall < <(cpu_and_wall "$@")
  awk -v l="$label" -v c="$cpu" -v w="$wall" -v b="$baseline" 'BEGIN {
    printf "%-22s %6.2f s wall %5.2f s CPU = %5.2f %% of a core; the wait alone %5.2f %%\n",
           l, w, c, 100 * c / w, 100 * (c - b) / w }'
}

echo "headless, real pace:"
read -r baseline _ < <(cpu_and_wall env VGA400_DISPLAY=none VGA400_PACE=real "$probe" none)
# The key comes from a pipe ten seconds on; the wait itself reads nothing.
measure "  key wait" env VGA400_DISPLAY=none VGA400_PACE=real \
  sh -c "(sleep 10; printf x) | exec '$probe' key"
measure "  100 x delay(100)" env VGA400_DISPLAY=none VGA400_PACE=real "$probe" delay
measure "  retrace poll, 10 s" env VGA400_DISPLAY=none VGA400_PACE=real "$probe" retrace

xvfb_pid=""
if [ -z "${DISPLAY:-}" ]; then
  if ! command -v Xvfb >/dev/null; then echo "no display and no Xvfb: window figures skipped"; exit 0; fi
  exec 3< <(Xvfb -displayfd 1 -screen 0 640x480x24 -nolisten tcp 2>/dev/null & echo "pid $!")
  read -r _ xvfb_pid <&3
  read -r number <&3
  export DISPLAY=":$number"
fi
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid"' EXIT

echo "in a window ($DISPLAY), real pace:"
read -r baseline _ < <(cpu_and_wall env VGA400_DISPLAY=window VGA400_PACE=real "$probe" none)
(sleep 10; xdotool search --sync --name '^pacing_probe$' >/dev/null; xdotool key x) &
measure "  key wait" env VGA400_DISPLAY=window VGA400_PACE=real "$probe" key
wait
measure "  100 x delay(100)" env VGA400_DISPLAY=window VGA400_PACE=real "$probe" delay
measure "  retrace poll, 10 s" env VGA400_DISPLAY=window VGA400_PACE=real "$probe" retrace
