#!/usr/bin/env bash
# fuzz.sh [SECONDS] runs every fuzz target for that long (300 by default), side by side and under
# the sanitizers. Each keeps its corpus, its log and any finding in build/fuzz/run/.
set -euo pipefail
source "$(dirname "$0")/common.sh"

seconds=${1:-300}
install_missing "${TEST_PACKAGES[@]}" clang libclang-rt-dev
configure fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_CXX_FLAGS="-O1 -g1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
build fuzz fuzzers

# OpenCV allocates what a picture's header promises before it reads a pixel, by default gigabytes.
export OPENCV_IO_MAX_IMAGE_PIXELS=4000000

fuzz() {
  local name=$1 dictionary=$ROOT/tests/fuzz/$1.dict options=()
  [[ ! -f $dictionary ]] || options=(-dict="$dictionary")
  mkdir -p "$ROOT/build/fuzz/run/$name/corpus"
  cd "$ROOT/build/fuzz/run/$name"
  touch Log  # A file in the log folder's place keeps the disk from filling.
  if "$ROOT/build/fuzz/tests/fuzz/$name" corpus "${options[@]}" -max_total_time="$seconds" \
    -len_control=0 -max_len=1024 -timeout=120 -rss_limit_mb=4096 -close_fd_mask=3 >log 2>&1; then
    echo "$name: $(tail -n 1 log)"
  else
    tail -n 60 log
    return 1
  fi
}

jobs=()
for source in "$ROOT"/tests/fuzz/*_fuzzer.cpp; do
  fuzz "$(basename "$source" .cpp)" &
  jobs+=($!)
done
status=0
for job in "${jobs[@]}"; do wait "$job" || status=1; done
exit $status
