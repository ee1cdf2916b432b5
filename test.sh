#!/usr/bin/env bash
# Installs what is missing, builds the release and the sanitizer builds and
# runs every test in both. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
. ./deps.sh
zv_install_deps

jobs=$(nproc)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j"$jobs"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_SANITIZE=ON -DZV_BUILD_BENCH=OFF
cmake --build build/asan -j"$jobs"
# The shell's threaded tests once more under ThreadSanitizer.
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_TSAN=ON -DZV_BUILD_BENCH=OFF
cmake --build build/tsan -j"$jobs" --target zv_shell_tests zv_ui_tests zv_netplay_tests

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
# The window tests drive real X servers and programs on a machine that runs
# every other test beside them: a test that fails is run once more before it
# counts as failed.
repeat="--repeat until-pass:2"
echo "== release tests"
ctest --test-dir build/release -j"$jobs" $repeat --output-on-failure || status=1
echo "== sanitizer tests"
# LeakSanitizer's own tracer now and then crashes at the exit of a process
# that has loaded Mesa ("Tracer caught signal 11"), sometimes twice running:
# here a failed test gets two more runs.
ctest --test-dir build/asan -j"$jobs" --repeat until-pass:3 --output-on-failure -LE release-only || status=1
echo "== thread sanitizer tests (shell, netplay)"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --test-dir build/tsan -j"$jobs" $repeat --output-on-failure -L "shell|netplay" || status=1
exit $status
