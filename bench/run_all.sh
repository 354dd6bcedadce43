#!/bin/sh
# Builds the release tree and runs every benchmark; prints each figure, and beside a figure that
# has a goal the goal and whether this machine meets it. Exit code 1 when a goal is not met.
#   bench/run_all.sh [BUILD_DIRECTORY]        (default: build/release)
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build/release"}
jobs=$(nproc 2>/dev/null || echo 2)
benchmarks="calendar_bench calendar_tool_bench weather_bench terminal_bench session_bench"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBO_TESTS=ON >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" -j "$jobs" --target $benchmarks

# The batch commands read NIMBO.INI: they run in an empty directory, with the default settings.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for b in $benchmarks; do
  (cd "$work" && "$build/bench/$b" --benchmark_format=json >"$work/$b.json")
  # One line per benchmark: its time, its counters, and for the figure that has a goal (the
  # counter ratio, ns_per_line, peak_mib or first_frame_ms beside goal) the verdict; all goals
  # are maxima.
  awk '
    function flush() {
      if (name == "") return
      line = sprintf("%-46s %10.3f %s", name, time, unit)
      if (error != "") { print line "  ERROR " error; failed = 1; name = ""; error = ""; n = 0; delete vals; return }
      for (i = 1; i <= n; i++) if (keys[i] != "goal") line = line sprintf("  %s=%.4g", keys[i], vals[keys[i]])
      if ("goal" in vals) {
        figure = ("ratio" in vals) ? "ratio" : ("ns_per_line" in vals) ? "ns_per_line" : ("peak_mib" in vals) ? "peak_mib" : "first_frame_ms"
        met = vals[figure] <= vals["goal"]
        line = line sprintf("  | %s %.4g <= %g: %s", figure, vals[figure], vals["goal"], met ? "met" : "NOT MET")
        if (!met) failed = 1
      }
      print line
      name = ""; n = 0; delete vals
    }
    /"name":/ { flush(); name = $2; gsub(/[",]/, "", name); next }
    /"real_time":/ { time = $2; sub(/,/, "", time); next }
    /"time_unit":/ { unit = $2; gsub(/[",]/, "", unit); next }
    /"error_message":/ { sub(/^ *"error_message": /, ""); error = $0; next }
    /"(family_index|per_family_instance_index|run_name|run_type|repetitions|repetition_index|threads|iterations|cpu_time)":/ { next }
    name != "" && /^ *"[a-z_]+": -?[0-9.e+-]+,?$/ {
      key = $1; gsub(/[":]/, "", key); value = $2; sub(/,/, "", value)
      keys[++n] = key; vals[key] = value + 0
    }
    /^ *}/ { flush() }
    END { flush(); exit failed }
  ' "$work/$b.json" || failed=1
done
if [ "$failed" -ne 0 ]; then
  echo "run_all.sh: a goal is not met on this machine" >&2
  exit 1
fi
echo "run_all.sh: every goal is met"
