#!/usr/bin/env bash
# demo.sh [PICTURE] builds the library, counts the picture and saves annotated.png.
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_missing "${LIBRARY_PACKAGES[@]}"
echo "Building..."
build_examples >/dev/null
"$ROOT/build/examples/count_picture" "${1:-$ROOT/examples/stack.png}" annotated.png
