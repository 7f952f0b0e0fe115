#!/usr/bin/env bash
# Installs what the launcher needs, builds it and starts it in the current
# directory, where it keeps its record files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target launcher >/dev/null
exec "$root/build/bin/launcher"
