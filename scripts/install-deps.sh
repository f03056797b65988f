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
  # tests: the engine's command-line shell, which imports a CSV file into a
  # repository as a loader would
  sqlite3
  # Japanese text
  fonts-noto-cjk
  # the C library's locales (the comma-decimal one the tests run under)
  locales
)
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A desktop whose locale writes a decimal comma (de_DE.UTF-8): the tests run
# the program's start-up under it, where Qt hands the desktop's locale to the
# C library, and check that strtod and printf still read and write a point.
# Debian's locales package ships the locale's sources only; without the
# generated locale setlocale refuses it and the C library's half of that
# check could not run. It is named in /etc/locale.gen, so that a later
# locale-gen (which builds the archive from that list alone) keeps it, and
# generated once; a machine that has it is left alone.
if ! locale -a 2>/dev/null | grep -qiE '^de_DE\.utf-?8$'; then
  if [ -f /etc/locale.gen ] && command -v locale-gen >/dev/null; then
    grep -qE '^de_DE\.UTF-8 UTF-8' /etc/locale.gen ||
      $SUDO sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -qE '^de_DE\.UTF-8 UTF-8' /etc/locale.gen ||
      echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen
  else
    $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
  fi
fi
