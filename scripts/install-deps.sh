#!/usr/bin/env bash
# Installs the Debian packages Sennavik builds and runs with (Debian 12).
set -euo pipefail
PACKAGES=(g++ cmake make pkg-config qt6-base-dev qt6-charts-dev libsqlite3-dev libsodium-dev
          libgtest-dev libgmock-dev fonts-noto-cjk)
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
