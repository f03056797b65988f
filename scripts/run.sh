#!/usr/bin/env bash
# Installs what is needed, builds, creates the demo repository when it is
# missing, and starts Sennavik.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
if [ ! -x build/bin/sennavik ]; then
  echo "The program is not built yet: only the libraries and tools are." >&2
  exit 1
fi
exec build/bin/sennavik
