#!/usr/bin/env bash
# Runs all the tests under AddressSanitizer and UndefinedBehaviorSanitizer, and those with more
# than one thread under ThreadSanitizer.
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_missing "${TEST_PACKAGES[@]}"

flags="-O1 -g1 -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS"
configure address -DCMAKE_BUILD_TYPE=None -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF \
  -DCMAKE_CXX_FLAGS="$flags -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all"
build address all_tests
run_tests address

configure thread -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="$flags -fsanitize=thread"
build thread core_test exports_test
export TSAN_OPTIONS="halt_on_error=1 suppressions=$ROOT/tests/tsan.supp"
run_tests thread -R 'Handshake|Logger|Stopping'
