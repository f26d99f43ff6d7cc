#!/usr/bin/env bash
# Installs the missing Debian packages, builds everything and runs the tests.
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_missing "${TEST_PACKAGES[@]}"
configure release
build release
run_tests release
