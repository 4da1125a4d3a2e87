#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for the given number of seconds.
#   scripts/fuzz.sh [seconds]        (default 60)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
"$here/scripts/install-deps.sh"
dir="$here/build-fuzz"
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTBN_FUZZ=ON \
    -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14
fi
cmake --build "$dir" -j "$(nproc)" --target fuzzers
mkdir -p "$here/fuzz-findings"
status=0
for fuzzer in $(find "$dir" -type f -executable -name 'fuzz_*' | sort); do
  name="$(basename "$fuzzer")"
  corpus="$here/fuzz-corpus/$name"
  mkdir -p "$corpus"
  # Seed each target with the shipped files of the kind it reads.
  seeds="$(mktemp -d)"
  case "$name" in
    fuzz_profile)    cp "$here/data/Chords.INI" "$here/data/Tuning.ini" "$here/data/guitar/acoustic1" "$seeds"/ 2>/dev/null || true ;;
    fuzz_chords_ini) cp "$here/data/Chords.INI" "$seeds"/ 2>/dev/null || true ;;
    fuzz_tuning_ini) cp "$here/data/Tuning.ini" "$seeds"/ 2>/dev/null || true ;;
    fuzz_chords_dat) cp "$here/data/chords.dat" "$seeds"/ 2>/dev/null || true ;;
    fuzz_pickfile)   cp "$here"/data/Picks/*.stm "$here"/data/Picks/*.INI "$seeds"/ 2>/dev/null || true ;;
    fuzz_songfile)   cp "$here"/sequencer/tests/songs/*.tbn "$seeds"/ ;;
  esac
  echo "== $name for ${seconds}s"
  export ASAN_OPTIONS=detect_leaks=0
  if ! "$fuzzer" -max_total_time="$seconds" -artifact_prefix="$here/fuzz-findings/$name-" \
        -print_final_stats=1 -max_len=65536 -rss_limit_mb=4096 "$corpus" "$seeds" 2>"$here/fuzz-findings/$name.log"; then
    echo "!! $name found a fault; see fuzz-findings/$name.log"
    tail -40 "$here/fuzz-findings/$name.log"
    status=1
  else
    grep -E 'stat::number_of_executed_units|stat::peak_rss' "$here/fuzz-findings/$name.log" || true
  fi
  rm -rf "$seeds"
done
exit $status
