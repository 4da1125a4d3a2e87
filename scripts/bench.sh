#!/usr/bin/env bash
# Builds every benchmark in a Release tree of its own (build-bench/) and runs them all.
#   scripts/bench.sh [benchmark options...]     e.g. --benchmark_filter=Sweep
#   TBN_BENCH=finder scripts/bench.sh           only the benchmarks whose name holds "finder"
#   TBN_JOBS=2 (default) parallel build jobs
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="$here/build-bench"
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTBN_BUILD_TESTS=OFF \
  -DTBN_BUILD_BENCHMARKS=ON >/dev/null
mapfile -t targets < <(ninja -C "$dir" -t targets all | sed -n 's/^\(bench_[A-Za-z0-9_]*\): phony$/\1/p' |
  grep -F -- "${TBN_BENCH:-bench_}" | sort -u)
if [ "${#targets[@]}" -eq 0 ]; then
  echo "No benchmarks found (is Google Benchmark installed?)" >&2
  exit 1
fi
cmake --build "$dir" -j "${TBN_JOBS:-2}" --target "${targets[@]}"
status=0
while IFS= read -r bench; do
  echo "== ${bench#"$dir"/}"
  "$bench" "$@" || status=1
done < <(for t in "${targets[@]}"; do find "$dir" -type f -executable -name "$t"; done | sort)
exit "$status"
