#!/usr/bin/env bash
# Installs the Debian packages the build needs, or prints the exact line to install them.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libvorbis-dev
  libzip-dev zipcmp zipmerge ziptool libcurl4-openssl-dev nlohmann-json3-dev libssl-dev libdeflate-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev fonts-noto-cjk liblitehtml-dev
)

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: missing packages; install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
