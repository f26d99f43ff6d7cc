# What the scripts share. Sourcing it sets ROOT and changes nothing else.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

LIBRARY_PACKAGES=(g++ cmake make libopencv-dev)
TEST_PACKAGES=("${LIBRARY_PACKAGES[@]}" libgtest-dev libgmock-dev libbenchmark-dev)

install_missing() {
  local missing=() package
  for package in "$@"; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  local as_root=()
  ((EUID == 0)) || as_root=(sudo)
  echo "Installing ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure FOLDER [OPTION...] sets up a build folder below build/. In CI, warnings are errors.
configure() {
  cmake -S "$ROOT" -B "$ROOT/build/$1" --log-level=WARNING -DCMAKE_RULE_MESSAGES=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR="${CI:-OFF}" "${@:2}"
}

# build FOLDER [TARGET...]
build() {
  local folder=$1
  shift
  cmake --build "$ROOT/build/$folder" -j "$(nproc)" ${1:+--target "$@"}
}

# run_tests FOLDER [OPTION...]
run_tests() {
  ctest --test-dir "$ROOT/build/$1" -j "$(nproc)" --output-on-failure --no-tests=error "${@:2}"
}

# Installs the library into the fresh prefix build/prefix, and builds the examples in
# build/examples against that alone.
build_examples() {
  configure package -DBUILD_TESTING=OFF
  build package
  rm -rf "$ROOT/build/prefix"
  cmake --install "$ROOT/build/package" --prefix "$ROOT/build/prefix"
  cmake -S "$ROOT/examples" -B "$ROOT/build/examples" -DCMAKE_PREFIX_PATH="$ROOT/build/prefix" \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
  build examples
}
