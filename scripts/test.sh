#!/usr/bin/env bash
# Installs the missing Debian packages, builds everything and runs the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

install_missing "${LIBRARY_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake -S . -B build -DBUILD_TESTING=ON -DCMAKE_COMPILE_WARNING_AS_ERROR="${CI:-OFF}"
cmake --build build -j "$(nproc)"
ctest --test-dir build -j "$(nproc)" --output-on-failure --no-tests=error
