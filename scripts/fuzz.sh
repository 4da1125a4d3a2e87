#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for the given number of seconds.
#   scripts/fuzz.sh [seconds]        (default 60)
# Each target is seeded with the shipped files of the kind it reads; a target without seeds, or
# seeds that are not there, stops the run with an error instead of fuzzing from nothing.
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

# The seed files of a target, as paths or patterns under the source tree.
seed_patterns() {
  case "$1" in
    fuzz_profile)    echo "data/Chords.INI data/Tuning.ini data/guitar/acoustic1" ;;
    fuzz_chords_ini) echo "data/Chords.INI" ;;
    fuzz_tuning_ini) echo "data/Tuning.ini" ;;
    fuzz_chords_dat) echo "data/chords.dat" ;;
    fuzz_pickfile)   echo "data/Picks/*.stm data/Picks/*.INI" ;;
    fuzz_songfile)   echo "sequencer/tests/songs/*.tbn" ;;
    *) return 1 ;;
  esac
}

fuzzers="$(find "$dir" -type f -executable -name 'fuzz_*' | sort)"
if [ -z "$fuzzers" ]; then
  echo "!! no fuzzing targets were built in $dir" >&2
  exit 1
fi
mkdir -p "$here/fuzz-findings"
status=0
for fuzzer in $fuzzers; do
  name="$(basename "$fuzzer")"
  corpus="$here/fuzz-corpus/$name"
  mkdir -p "$corpus"
  if ! patterns="$(seed_patterns "$name")"; then
    echo "!! $name has no seeds: add its kind of file to seed_patterns in scripts/fuzz.sh" >&2
    exit 1
  fi
  seeds="$(mktemp -d)"
  for pattern in $patterns; do
    # shellcheck disable=SC2086 # the pattern is meant to expand
    matches=$(cd "$here" && compgen -G "$pattern" || true)
    if [ -z "$matches" ]; then
      echo "!! $name: no seed file matches $pattern (a seed file or folder is missing)" >&2
      rm -rf "$seeds"
      exit 1
    fi
    while IFS= read -r file; do cp "$here/$file" "$seeds"/; done <<<"$matches"
  done
  echo "== $name for ${seconds}s ($(ls "$seeds" | wc -l) seed files)"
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
