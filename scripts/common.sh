# The Debian packages that each job needs, and how to get the missing ones. Meant to be sourced.

LIBRARY_PACKAGES=(g++ cmake make libopencv-dev)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev)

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
