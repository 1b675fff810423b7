#!/usr/bin/env bash
# Installs every system package the build, the program and the tests need.
# Packages already present are skipped; run as root (or with sudo available).
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  clang libclang-rt-dev
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  libgl-dev libglu1-mesa-dev freeglut3-dev libgl1-mesa-dri mesa-common-dev
  libjpeg-dev
  libfreetype-dev libfontconfig-dev fonts-liberation2
  # Chinese glyphs for the captions of the concrete section pages.
  fonts-wqy-microhei
  libgtest-dev libgmock-dev libbenchmark-dev
  # The stacking of the program's windows as the window manager keeps it.
  libxcb1-dev
  # The window benchmarks read the screen through the X server.
  libx11-dev libxext-dev
  # xdotool: the tests press keys and click through the X server.
  xvfb xauth x11-utils openbox xdotool
  # import: screenshots of the program's windows under Xvfb.
  imagemagick
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# The result-reader tests read numbers under a decimal-comma locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  if command -v localedef >/dev/null; then
    $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "install-deps: de_DE.UTF-8 not built"
  fi
fi

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
