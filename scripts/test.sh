#!/usr/bin/env bash
# Sets up the machine (when needed), builds and runs every test twice:
# once in the normal build and once under AddressSanitizer + UndefinedBehaviorSanitizer.
#   scripts/test.sh            both builds
#   TBN_SKIP_SANITIZE=1 ...    the normal build only (quick local loop)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
export QT_QPA_PLATFORM=offscreen

"$here/scripts/build.sh" "$here/build"
(cd "$here/build" && ctest --output-on-failure -j "$(nproc)")

if [ "${TBN_SKIP_SANITIZE:-0}" != "1" ]; then
  "$here/scripts/build.sh" "$here/build-asan" -DTBN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  (cd "$here/build-asan" && ctest --output-on-failure -j "$(nproc)")
fi
