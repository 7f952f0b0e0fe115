#!/usr/bin/env bash
# Runs the end-to-end tests and keeps the screenshots they take of the
# chooser, the Windows 7 panel and the resolution notice in docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
rm -rf build/e2e-shots
ctest --test-dir build -R '^e2e_' --output-on-failure -j"$(nproc)"
mkdir -p docs
cp build/e2e-shots/chooser.png build/e2e-shots/seven-panel.png build/e2e-shots/notice.png docs/
