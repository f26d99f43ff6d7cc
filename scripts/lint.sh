#!/usr/bin/env bash
# Checks the formatting, the direction of the includes, and what clang-tidy has to say.
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_missing "${TEST_PACKAGES[@]}" clang-format clang-tidy
configure release
cd "$ROOT"

layers=(platform nn engine/core engine/image engine/model engine/counting training engine/api)
folders=("${layers[@]}" tools tests benchmarks)
find include examples "${folders[@]}" \( -name '*.h' -o -name '*.cpp' \) -print0 |
  xargs -0 clang-format --dry-run --Werror

for i in "${!layers[@]}"; do
  for later in "${folders[@]:i+1}"; do
    if grep -rn "#include \"$later/" "${layers[i]}"; then
      echo "${layers[i]} must not include $later"
      exit 1
    fi
  done
done

find "${folders[@]}" -name '*.cpp' -print0 |
  xargs -0 -n 1 -P "$(nproc)" clang-tidy -p build/release --quiet 2> >(grep -v 'generated\.$' >&2)
clang-tidy --quiet examples/*.cpp -- -std=c++17 -Iinclude
