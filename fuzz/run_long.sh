#!/bin/sh
# Runs every fuzz target for a while: ./fuzz/run_long.sh [SECONDS] (default 60 each).
# Needs the clang tree of ./build.sh test; a crash is kept as crash-* in the working directory
# and belongs, once mended, into the target's corpus.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tree="$here/../build/clang/fuzz"
seconds=${1:-60}
for target in "$tree"/*_fuzz; do
  name=$(basename "$target" _fuzz)
  mkdir -p "$tree/found/$name"
  echo "== $name ($seconds s)"
  "$target" -max_total_time="$seconds" -max_len=4096 -dict="$here/$name.dict" \
    "$tree/found/$name" "$here/corpus/$name"
done
