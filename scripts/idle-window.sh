#!/usr/bin/env bash
# Usage: scripts/idle-window.sh [BUILD_DIR] [MINUTES]
#
# How much an idle main window costs: makes a fresh demo, starts Orvan on it
# on a virtual display of its own, logs in as the demo's user, leaves the
# main window alone and reports
#   - the CPU the program took, averaged over the 5th minute and over the last
#     minute (percent of one core, from the kernel's tick counts), and
#   - its resident memory at 5 minutes and at the end (MINUTES, default 60).
# Nothing here is timed against a limit: it measures and prints.  Needs Xvfb
# and xdotool (openbox, when present, manages the windows).
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
minutes=${2:-60}
[ "$minutes" -ge 6 ] || { echo "MINUTES must be 6 or more" >&2; exit 2; }
for t in Xvfb xdotool; do command -v "$t" >/dev/null || { echo "$t is needed" >&2; exit 2; }; done

work=$(mktemp -d -t orvan-idle.XXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The demo, with its printed log-in.
"$build/orvan-admin" --db "sqlite:$work/db" demo >"$work/demo.txt" 2>&1
password=$(sed -n 's/.*employee code 1001 and password \([^ ]*\).*/\1/p' "$work/demo.txt" | head -n 1)
[ -n "$password" ] || { echo "no password in the demo's output:" >&2; cat "$work/demo.txt" >&2; exit 1; }

# A display of its own.
: >"$work/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 20); do [ -s "$work/display" ] && break; sleep 0.5; done
export DISPLAY=":$(tr -dc '0-9' <"$work/display")" HOME="$work/home" QT_QPA_PLATFORM=xcb
mkdir -p "$HOME"
if command -v openbox >/dev/null; then
  openbox >"$work/openbox.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 1 40); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.25; done
fi

"$build/orvan" --db "sqlite:$work/db" >"$work/orvan.log" 2>&1 &
orvan=$!
pids+=("$orvan")

wait_window() {  # NAME-PATTERN SECONDS
  for _ in $(seq 1 $(($2 * 2))); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) && [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.5
  done
  return 1
}

login=$(wait_window '^Log In$' 60) || { echo "the log-in window did not open" >&2; cat "$work/orvan.log" >&2; exit 1; }
sleep 1
xdotool windowactivate --sync "$login" 2>/dev/null || xdotool windowfocus --sync "$login"
xdotool type --delay 50 '1001'
xdotool key Return
xdotool type --delay 50 "$password"
xdotool key Return
wait_window 'Version' 120 >/dev/null || { echo "the main window did not open" >&2; cat "$work/orvan.log" >&2; exit 1; }
# The pointer rests away from every control, as a user's would on their desk.
xdotool mousemove 1360 760
echo "main window open; watching pid $orvan for $minutes minutes"

ticks() { awk '{ print $14 + $15 }' "/proc/$orvan/stat"; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$orvan/status"; }
hz=$(getconf CLK_TCK)
# Percent of one core over the next 60 seconds.
cpu_minute() {
  local a b
  a=$(ticks); sleep 60; b=$(ticks)
  awk -v d=$((b - a)) -v hz="$hz" 'BEGIN { printf "%.2f", 100 * d / (60 * hz) }'
}

start=$(date +%s)
sleep_until() { local left=$(( start + $1 - $(date +%s) )); [ "$left" -le 0 ] || sleep "$left"; }

sleep_until $((4 * 60))
cpu5=$(cpu_minute)
rss5=$(rss_kb)
sleep_until $(((minutes - 1) * 60))
cpuN=$(cpu_minute)
rssN=$(rss_kb)
kill -0 "$orvan" 2>/dev/null || { echo "the program ended during the run" >&2; exit 1; }

printf '%-34s %s\n' "build" "$build"
printf '%-34s %s %%\n' "CPU, 5th minute (one core)" "$cpu5"
printf '%-34s %s %%\n' "CPU, minute $minutes (one core)" "$cpuN"
printf '%-34s %s kB\n' "resident memory at 5 minutes" "$rss5"
printf '%-34s %s kB\n' "resident memory at $minutes minutes" "$rssN"
printf '%-34s %s kB\n' "growth from minute 5 to $minutes" "$((rssN - rss5))"
