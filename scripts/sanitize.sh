#!/usr/bin/env bash
# Builds the tests with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer into ./build-sanitize and runs them; any report fails the run.
# Usage: scripts/sanitize.sh [ctest arguments, e.g. -R test_oradb]
#   TARGETS="test_oradb" builds only those targets; JOBS sets the parallelism.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null 2>&1; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
fi
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
if [ -n "${TARGETS:-}" ]; then
  # shellcheck disable=SC2086
  cmake --build build-sanitize -j "${JOBS:-$(nproc)}" --target $TARGETS
else
  cmake --build build-sanitize -j "${JOBS:-$(nproc)}"
fi
# intercept_tls_get_addr=0: GCC 12's runtime takes a dynamic TLS block that
# happens to lie at a certain offset in its page for one of glibc 2.19's,
# reads a bogus range from the words before it, and the leak checker's
# tracer then dies at exit ("Tracer caught signal 11", no leak named), as
# the layout of the binary and its environment decides: a test passing by
# hand failed under ctest. Fixed in GCC 14 and LLVM 17's runtimes. Without
# the interception the checker does not scan a dlopen'd library's
# thread-local blocks; a pointer held only there would be reported as a
# leak, loudly, never hidden.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Qt and fontconfig keep caches for the life of the process: not our leaks.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
cd build-sanitize
ctest --output-on-failure -j "${JOBS:-4}" "$@"
