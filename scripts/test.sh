#!/usr/bin/env bash
# Builds the launcher and runs every test suite. A test that cannot run on
# this machine skips itself and shows as skipped in ctest's summary; with
# FAIL_ON_SKIPPED_TESTS=1 (CI, where every test is meant to run) a skipped
# test fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The 32-bit half of Wine, unpacked into a private folder and run under
# qemu-user, so that the tests run the 32-bit program users get.
bash scripts/set-up-wine32.sh >/dev/null
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
log=build/Testing/ctest-summary.log
mkdir -p build/Testing
ctest --test-dir build --output-on-failure -j"$(nproc)" | tee "$log"
if [[ ${FAIL_ON_SKIPPED_TESTS:-0} == 1 ]] && grep -q ' (Skipped)$' "$log"; then
  echo "FAIL: tests meant to run here were skipped:" >&2
  grep ' (Skipped)$' "$log" >&2
  exit 1
fi
