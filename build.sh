#!/bin/sh
# Builds nimbo and starts it, or builds it and runs every test.
#   ./build.sh run [ARGUMENTS ...]   build (release) and start nimbo here
#   ./build.sh test                  build and run all tests with g++, again under ASan/UBSan,
#                                    and once more built by clang++ (14 or later) with short fuzz
#                                    runs
#   ./build.sh bench                 build the release tree and run every benchmark beside its goal
# First it installs the Debian packages that are missing: it names them in one line, then runs
# apt-get update and apt-get install -y, as root or through sudo (where neither can, it names the
# command to run as root and stops). The fuzz tree takes the newest installed clang++-N (N >= 14)
# whose libFuzzer runtime is there; only without one it installs clang-14, or the newest clang
# the archive offers where it has no clang-14. The test command first checks that every tracked
# *.h and *.cpp is formatted as clang-format-14 formats it (each version formats the same code a
# little differently, so one is pinned); without clang-format-14, which Debian 13 no longer has,
# it skips the check and says so.
#   NIMBO_NO_INSTALL=1       only name the missing packages and the command that installs them,
#                            and stop unless the only ones missing are for a test that is then
#                            skipped (python3-icalendar, clang-format-14)
#   NIMBO_INSTALL_DRY_RUN=1  print the commands that would install them (and the fuzz tree's
#                            compiler), then stop without building
#   NIMBO_PROBE_ROOT=DIR     look for commands in DIR/usr/bin and for files below DIR instead of
#                            the machine's own; with the dry run this tests the decisions
set -eu

here=$(cd "$(dirname "$0")" && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
root=${NIMBO_PROBE_ROOT:-}
clang=""
clang_format="clang-format-14"

# A command of the machine (or of the probe root); with arguments it is run.
probe() {
  if [ -n "$root" ]; then PATH="$root/usr/bin" "$@"; else "$@"; fi
}
has_command() {
  probe command -v "$1" >/dev/null 2>&1
}
has_file() { # path patterns...
  for pattern in "$@"; do
    for f in "$root"$pattern; do
      [ -e "$f" ] && return 0
    done
  done
  return 1
}

missing=""
reasons=""
need() { # package reason
  case " $missing " in *" $1 "*) return 0 ;; esac
  missing="${missing:+$missing }$1"
  reasons="${reasons:+$reasons, }$1 ($2)"
}
# A package that only one test needs: without it that test is skipped, so a machine whose packages
# are not installed here still runs the rest.
need_optional() { # package reason
  need "$1" "$2"
  optional="${optional:+$optional }$1"
}
need_command() { # command package reason
  has_command "$1" || need "$2" "$3"
}
need_file() { # package reason path-pattern...
  package=$1
  reason=$2
  shift 2
  has_file "$@" || need "$package" "$reason"
}

# The libFuzzer runtime of llvm-N for this machine, in either layout of the runtime directory.
has_fuzzer_runtime() { # N
  arch=$(uname -m)
  has_file "/usr/lib/llvm-$1/lib/clang/*/lib/linux/libclang_rt.fuzzer-$arch.a" \
    "/usr/lib/llvm-$1/lib/clang/*/lib/$arch-*/libclang_rt.fuzzer.a"
}

# The newest installed clang++-N, N >= 14, with its libFuzzer runtime; empty when there is none.
installed_clang() {
  best=""
  for compiler in "$root"/usr/bin/clang++-[0-9]*; do
    n=${compiler##*clang++-}
    case $n in *[!0-9]*) continue ;; esac
    if [ "$n" -ge 14 ] && has_fuzzer_runtime "$n" && { [ -z "$best" ] || [ "$n" -gt "$best" ]; }; then
      best=$n
    fi
  done
  echo "$best"
}

archive_has() {
  probe apt-cache show "$1" >/dev/null 2>&1
}

# The clang that the archive offers: 14 where it has it, else its newest from 14 on.
archive_clang() {
  if archive_has clang-14; then
    echo 14
    return 0
  fi
  probe apt-cache search --names-only '^clang-[0-9]+$' 2>/dev/null | sed -n 's/^clang-\([0-9]*\) .*/\1/p' |
    sort -n | awk '$1 >= 14' | tail -n 1
}

# Without package lists (a fresh machine before its first apt-get update) the archive's clang is
# unknown: clang-14 stands in until the lists are there.
need_clang() {
  n=$(archive_clang)
  if [ -z "$n" ]; then
    clang_unknown=1
    archive_unknown=1
    n=14
  fi
  need "clang-$n" "fuzz tree"
  # Older archives keep the runtime in the compiler's own packages.
  if [ -n "$clang_unknown" ] || archive_has "libclang-rt-$n-dev"; then
    need "libclang-rt-$n-dev" "libFuzzer runtime"
  fi
}

# The pinned clang-format, where the archive has it (without package lists it is asked again
# after the update); without it the format check is skipped.
need_clang_format() {
  has_command "$clang_format" && return 0
  if archive_has "$clang_format"; then
    need_optional "$clang_format" "format check"
  elif [ -z "$(probe apt-cache search --names-only '^clang-format' 2>/dev/null)" ]; then
    archive_unknown=1
    need_optional "$clang_format" "format check"
  fi
}

find_missing() { # run | bench | test
  missing=""
  reasons=""
  optional=""
  clang_unknown=""
  archive_unknown=""
  need_command cmake cmake "build"
  need_command ninja ninja-build "build"
  need_command g++ g++ "compiler"
  need_file libncurses-dev "terminal library" /usr/include/ncursesw/curses.h /usr/include/curses.h
  if [ "$1" != run ]; then
    need_file libgtest-dev "unit tests" /usr/include/gtest/gtest.h
    need_file libbenchmark-dev "benchmarks" /usr/include/benchmark/benchmark.h
  fi
  if [ "$1" = test ]; then
    need_command tmux tmux "terminal tests"
    need_command man man-db "manual page tests"
    need_command dpkg-shlibdeps dpkg-dev "package test"
    if ! "$root/usr/bin/python3" -c 'import icalendar' >/dev/null 2>&1; then
      need_optional python3-icalendar "iCal reader test"
    fi
    clang=$(installed_clang)
    [ -n "$clang" ] || need_clang
    need_clang_format
  fi
}

# How this user installs: "" as root, "sudo " through sudo, "su" when neither is at hand.
installer() {
  if [ "$(probe id -u)" = 0 ]; then
    echo ""
  elif has_command sudo; then
    echo "sudo "
  else
    echo "su"
  fi
}

run_step() {
  echo "build.sh: $*" >&2
  [ -n "${NIMBO_INSTALL_DRY_RUN:-}" ] || "$@"
}

# Names what is missing with the command that installs it, and stops unless only optional
# packages are missing.
name_missing() { # installer
  echo "build.sh: missing Debian packages: $reasons" >&2
  if [ "$missing" = "$optional" ]; then
    echo "build.sh: the tests that need them are skipped" >&2
    return 0
  fi
  if [ "$1" = su ]; then
    echo "build.sh: install them as root: su -c 'apt-get update && apt-get install -y $missing'" >&2
  else
    echo "build.sh: install them with: ${1}apt-get update && ${1}apt-get install -y $missing" >&2
  fi
  exit 1
}

install_packages() { # run | bench | test
  find_missing "$1"
  if [ -n "$missing" ]; then
    as=$(installer)
    if [ -n "${NIMBO_NO_INSTALL:-}" ] || [ "$as" = su ]; then
      name_missing "$as"
      missing=""
    fi
  fi
  if [ -n "$missing" ]; then
    updated=""
    if [ -n "$archive_unknown" ]; then
      # shellcheck disable=SC2086
      run_step ${as}apt-get update
      updated=1
      find_missing "$1"
    fi
    echo "build.sh: installing the missing Debian packages: $reasons" >&2
    # shellcheck disable=SC2086
    [ -n "$updated" ] || run_step ${as}apt-get update
    # shellcheck disable=SC2086
    run_step ${as}apt-get install -y $missing
  fi
  if [ -n "${NIMBO_INSTALL_DRY_RUN:-}" ]; then
    if [ -n "$clang" ]; then echo "build.sh: fuzz tree: clang++-$clang" >&2; fi
    exit 0
  fi
  [ -n "$missing" ] || return 0
  # A package that did not bring what it should must not lead into the same install again.
  find_missing "$1"
  if [ -n "$missing" ]; then
    echo "build.sh: still missing after the install: $reasons" >&2
    exit 1
  fi
}

# Every tracked source file as the pinned clang-format formats it; the places that are not are
# named and the test command stops before it builds.
check_format() {
  if ! command -v "$clang_format" >/dev/null 2>&1; then
    echo "build.sh: format check skipped: no $clang_format" >&2
    return 0
  fi
  if ! git -C "$here" rev-parse --git-dir >/dev/null 2>&1; then
    echo "build.sh: format check skipped: not a git checkout" >&2
    return 0
  fi
  if ! (cd "$here" &&
    git ls-files -z '*.h' '*.cpp' | xargs -0 "$clang_format" --dry-run --Werror); then
    echo "build.sh: not formatted as $clang_format formats it; $clang_format -i FILE does" >&2
    exit 1
  fi
}

configure() { # directory, extra cmake arguments...
  dir=$1
  shift
  cmake -S "$here" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

case "${1:-}" in
  run)
    shift
    install_packages run
    configure "$here/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBO_TESTS=OFF
    exec "$here/build/release/shell/nimbo" "$@"
    ;;
  test)
    install_packages test
    check_format
    configure "$here/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBO_TESTS=ON
    (cd "$here/build/release" && ctest --output-on-failure -j "$jobs")
    configure "$here/build/asan" -DCMAKE_BUILD_TYPE=Debug -DNIMBO_TESTS=ON -DNIMBO_SANITIZE=ON
    (cd "$here/build/asan" && ctest --output-on-failure -j "$jobs")
    configure "$here/build/clang" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBO_TESTS=ON \
      -DNIMBO_FUZZ=ON -DCMAKE_CXX_COMPILER="clang++-$clang"
    (cd "$here/build/clang" && ctest --output-on-failure -j "$jobs")
    ;;
  bench)
    install_packages bench
    exec "$here/bench/run_all.sh" "$here/build/release"
    ;;
  *)
    echo "usage: ./build.sh run [ARGUMENTS ...] | ./build.sh test | ./build.sh bench" >&2
    exit 2
    ;;
esac
