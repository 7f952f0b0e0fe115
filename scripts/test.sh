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
# Other library versions may anti-alias a little differently; the checks
# above are what counts, this only says whether the committed set is current.
for f in "$fresh"/*; do
  cmp -s "$f" "launcher/pictures/$(basename "$f")" || echo "note: regenerated $(basename "$f") differs from the committed file"
done
