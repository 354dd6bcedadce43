#!/bin/sh
# Builds nimbo and starts it, or builds it and runs every test.
#   ./build.sh run [ARGUMENTS ...]   build (release) and start nimbo here
#   ./build.sh test                  build and run all tests with g++, again under ASan/UBSan,
#                                    and once more built by clang++-14 with short fuzz runs
#   ./build.sh bench                 build the release tree and run every benchmark beside its goal
set -eu

here=$(cd "$(dirname "$0")" && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

missing=""
need_command() { # command package
  command -v "$1" >/dev/null 2>&1 || missing="$missing $2"
}
need_file() { # package path...
  package=$1
  shift
  for f in "$@"; do
    [ -e "$f" ] && return 0
  done
  missing="$missing $package"
}
check_packages() {
  need_command cmake cmake
  need_command ninja ninja-build
  need_command g++ g++
  need_file libncurses-dev /usr/include/ncursesw/curses.h /usr/include/curses.h
  if [ "$1" != run ]; then
    need_file googletest /usr/include/gtest/gtest.h
    need_file googletest /usr/include/gmock/gmock.h
    need_file libbenchmark-dev /usr/include/benchmark/benchmark.h
  fi
  if [ "$1" = test ]; then
    need_command tmux tmux
    need_command man man-db
    need_command clang++-14 clang-14
    need_file libclang-rt-14-dev /usr/lib/llvm-14/lib/clang/14*/lib/linux/libclang_rt.fuzzer-x86_64.a \
      /usr/lib/llvm-14/lib/clang/14*/lib/linux/libclang_rt.fuzzer-aarch64.a
  fi
  if [ "$1" = test ] && ! /usr/bin/python3 -c 'import icalendar' >/dev/null 2>&1; then
    echo "build.sh: python3-icalendar is missing: the iCal reader test will be skipped" >&2
  fi
  if [ -n "$missing" ]; then
    packages=$(printf '%s\n' $missing | sort -u | tr '\n' ' ' | sed 's/ $//')
    echo "build.sh: missing Debian packages: $packages" >&2
    echo "build.sh: install them with: sudo apt-get install $packages" >&2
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
    check_packages run
    configure "$here/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBO_TESTS=OFF
    exec "$here/build/release/shell/nimbo" "$@"
    ;;
  test)
    check_packages test
    configure "$here/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBO_TESTS=ON
    (cd "$here/build/release" && ctest --output-on-failure -j "$jobs")
    configure "$here/build/asan" -DCMAKE_BUILD_TYPE=Debug -DNIMBO_TESTS=ON -DNIMBO_SANITIZE=ON
    (cd "$here/build/asan" && ctest --output-on-failure -j "$jobs")
    configure "$here/build/clang" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBO_TESTS=ON \
      -DNIMBO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14
    (cd "$here/build/clang" && ctest --output-on-failure -j "$jobs")
    ;;
  bench)
    check_packages bench
    exec "$here/bench/run_all.sh" "$here/build/release"
    ;;
  *)
    echo "usage: ./build.sh run [ARGUMENTS ...] | ./build.sh test | ./build.sh bench" >&2
    exit 2
    ;;
esac
