#!/usr/bin/env bash
# Builds the launcher and runs every test suite, then draws the pictures
# afresh with the generator and runs the picture checks on the new set.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"

fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
./build/tools/picture_generator "$fresh"
PICTURES_DIR="$fresh" ./build/tests/pictures_tests
