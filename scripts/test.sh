#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test, twice: as the
# environment has it, and under a comma-decimal desktop locale (de_DE.UTF-8:
# Qt's own locale data, and the C library's, which install-deps.sh
# generates), where the program must read and write its figures as it does
# everywhere else. Then the access layer, the translator and the
# engine (test_oradb) once more under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer, in ./build-sanitize: any
# report fails the run. scripts/sanitize.sh alone runs the whole suite so.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)")
(cd build && LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)")
TARGETS=test_oradb JOBS="${JOBS:-$(nproc)}" bash scripts/sanitize.sh -L '^test_oradb$'
