#!/usr/bin/env bash
# Uses the library from outside: installed into a fresh prefix, through CMake, pkg-config and Mono.
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_missing "${TEST_PACKAGES[@]}" binutils pkg-config mono-mcs mono-runtime
build_examples
configure release
build release make_stack
prefix=$ROOT/build/prefix

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

# expect STATUS TEXT COMMAND... checks how the command ends and what it prints.
expect() {
  local status=0
  "${@:3}" >output 2>&1 || status=$?
  if [[ $status != "$1" ]] || ! grep -qF -- "$2" output; then
    tail output
    echo "FAILED: ${*:3} ended with $status; expected $1 and \"$2\""
    exit 1
  fi
  echo "ok: $2"
}

library=$(find "$prefix" -name libKestrovale.so)
diff <(nm -DC --defined-only "$library" | cut -d ' ' -f 3- | LC_ALL=C sort) - <<'END'
CountSheetsEst
CountSheetsEst_SimpleForDotnet
CountSheetsMacro
CountSheetsMicro
GetLibVersion
InitEngineMacroW
InitEngineMicroW
ReleaseCImage
ReleaseCImagePtr
StopTrain
TrainMacroW
TrainMicroW
kro::SetMessageCallback(void (*)(wchar_t*))
END
expect 0 "soname: [libKestrovale.so.2]" readelf -d "$library"

expect 0 "48 sheets" "$ROOT/scripts/demo.sh"
test -s annotated.png
expect 1 "Cannot read missing.png" "$ROOT/build/examples/count_picture" missing.png out.png

printf 'PlateWidth:14\nIterations:100\nBatchSize:128\nMaxErrorRate:0\n' >list
for seed in 1 2 3; do "$ROOT/build/release/tools/make_stack" "pair$seed" 30 14 "$seed" >>list; done
expect 0 "48 sheets, by a model of 100 epochs" \
  "$ROOT/build/examples/train_and_count" list model "$ROOT/examples/stack.png"

# The README's host, built by the README's last two lines in a shell that knows only the prefix.
sed -n '/^```cpp/,/^```/{/^```/!p}' "$ROOT/README.md" >host.cpp
cp "$ROOT/examples/stack.png" .
lines=$(grep -A 1 '^export CMAKE_PREFIX_PATH' "$ROOT/README.md")
expect 0 "48 sheets, the first" env -i PATH="$PATH" P="$prefix" bash -ec "$lines; ./host"

export LD_LIBRARY_PATH=${library%/*} LC_ALL=C.UTF-8
read -ra flags < <(PKG_CONFIG_PATH=$LD_LIBRARY_PATH/pkgconfig pkg-config --cflags --libs kestrovale)
g++ "$ROOT/examples/count_picture.cpp" "${flags[@]}" -o count_picture
cp "$ROOT/examples/stack.png" "Blechstoß 鋼板.png"
expect 0 "48 sheets" ./count_picture "Blechstoß 鋼板.png" out.png

mcs -out:CountFile.exe "$ROOT/examples/dotnet/CountFile.cs"
expect 0 "48 sheets in Blechstoß 鋼板.png" mono CountFile.exe "Blechstoß 鋼板.png"
test -s Intermediate.bmp
