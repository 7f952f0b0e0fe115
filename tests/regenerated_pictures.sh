#!/usr/bin/env bash
# Draws the pictures afresh with the generator and runs the picture checks
# on the new set. Usage: regenerated_pictures.sh GENERATOR PICTURES_TESTS COMMITTED_DIR
set -euo pipefail
# A step that fails says which it was and where.
trap 'echo "FAIL: [$BASH_COMMAND] ended with status $? at line $LINENO of regenerated_pictures.sh" >&2' ERR
generator=$1 checks=$2 committed=$3
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
"$generator" "$fresh"
PICTURES_DIR="$fresh" "$checks"
# Other library versions may anti-alias a little differently; the checks
# above are what counts, this only says whether the committed set is current.
for f in "$fresh"/*; do
  cmp -s "$f" "$committed/$(basename "$f")" || echo "note: regenerated $(basename "$f") differs from the committed file"
done
