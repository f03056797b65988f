#!/usr/bin/env bash
# Installs the Debian packages Sennavik builds and runs with (Debian 12).
#
# Every package the build needs is named here, including those the Qt
# development packages only recommend: apt runs without recommends, and the
# CMake configuration of Qt Charts needs Qt OpenGL's (libqt6opengl6-dev).
# Qt Gui's CMake files look for OpenGL (required) and the Vulkan headers
# (optional, named so the configuration is the same everywhere); xkbcommon is
# needed only by Qt's private Gui target, which Sennavik does not use.
# scripts/prove-clean-install.sh checks the list on a clean Debian 12 root.
set -euo pipefail
PACKAGES=(
  # compiler and build tools
  g++ cmake make pkg-config
  # Qt 6: widgets, charts and the CMake files they depend on
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev
  libgl-dev libglx-dev libopengl-dev libvulkan-dev
  # the Qt platform plugins the program runs with (xcb, offscreen for tests)
  qt6-qpa-plugins
  # repository files and saved passwords
  libsqlite3-dev libsodium-dev
  # tests
  libgtest-dev libgmock-dev
  # Japanese text
  fonts-noto-cjk
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
