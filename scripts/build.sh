#!/usr/bin/env bash
# Configures and builds one build tree.
#   scripts/build.sh [build-dir] [extra cmake args...]
# The project's own builds treat warnings as errors (TBN_WERROR). The tree is configured afresh
# whenever the arguments differ from the ones it was last configured with, so that an option
# given or left out takes effect. Uses ccache when it is installed (it is not required).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$here/build}"
shift || true
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
args=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTBN_WERROR=ON "${launcher[@]}" "$@")
stamp="$dir/.tbn-configure-args"
wanted="$(printf '%s\n' "${args[@]}")"
if [ ! -f "$dir/build.ninja" ] || [ ! -f "$dir/CMakeCache.txt" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$wanted" ]; then
  # Afresh, so that an option left out goes back to its default; unchanged objects are kept.
  rm -f "$dir/CMakeCache.txt"
  cmake -S "$here" -B "$dir" "${args[@]}"
  printf '%s\n' "$wanted" >"$stamp"
fi
cmake --build "$dir" -j "$(nproc)"
