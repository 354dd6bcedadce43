#!/bin/sh
# Runs the fuzz targets long, all of them at once, and prints executions and time per target.
#   fuzz/run_long.sh [--runs N] [--jobs J] [TARGET ...]
#     --runs N   executions per target (default 10000000), shared by its J processes
#     --jobs J   processes per target (default 1), which share what they find
#     TARGET     e.g. ini_file; all targets without one
# Needs the clang tree of ./build.sh test (build/clang). Logs, new inputs and crash-* files go
# to build/clang/fuzz/long/; a crash, once mended, belongs into the target's corpus.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tree="$here/../build/clang/fuzz"
runs=10000000
jobs=1
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --*) echo "usage: fuzz/run_long.sh [--runs N] [--jobs J] [TARGET ...]" >&2; exit 2 ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  set -- $(cd "$tree" && ls *_fuzz | sed 's/_fuzz$//')
fi
out="$tree/long"
mkdir -p "$out"

run_target() { # name
  mkdir -p "$out/found/$1"
  job=1
  while [ "$job" -le "$jobs" ]; do
    "$tree/$1_fuzz" -runs=$((runs / jobs)) -seed="$job" -max_len=4096 -dict="$here/$1.dict" \
      -artifact_prefix="$out/" -print_final_stats=1 "$out/found/$1" "$here/corpus/$1" \
      >"$out/$1.$job.log" 2>&1 &
    job=$((job + 1))
  done
}

for name in "$@"; do run_target "$name"; done
failed=0
wait || failed=1
for name in "$@"; do
  # Every process ends with "Done N runs in S second(s)" unless it found a crash or was stopped.
  cat "$out/$name".*.log | awk -v name="$name" -v jobs="$jobs" '
    /^stat::number_of_executed_units:/ { execs += $2 }
    /^Done [0-9]+ runs in/ { done++; if ($5 > secs) secs = $5 }
    END {
      printf "%-14s %12d executions in %6d s%s\n", name, execs, secs,
             done == jobs ? "" : "  FAILED, see the logs"
      exit done == jobs ? 0 : 1
    }' || failed=1
done
exit "$failed"
