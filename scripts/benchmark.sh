#!/usr/bin/env bash
# Builds and runs the benchmarks. Their counters are ratios within one run.
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_missing "${TEST_PACKAGES[@]}"
configure release
build release >/dev/null

mkdir -p "$ROOT/build/scratch"
cd "$ROOT/build/scratch"
for benchmark in "$ROOT"/build/release/benchmarks/*_benchmark; do
  # The trainings print their costs on the same stream, so only the results are picked out.
  "$benchmark" 2>&1 | grep 'iterations:' | sed -E 's|/iterations:1( +[0-9.]+ ms){2} +1||'
done | tee results.txt
! grep -q ERROR results.txt
