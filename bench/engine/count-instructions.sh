#!/usr/bin/env bash
# Instructions the engine executes per host sample in one engine benchmark, counted by
# callgrind. On a shared or virtual machine the benchmark's time can vary by a quarter
# from run to run, while this count does not move; the sample loop runs close to the
# processor's full width, so the count follows the time closely. Use it to compare two
# builds of the loop; take the time itself from the benchmark.
#
#   bash bench/engine/count-instructions.sh [benchmark] [build folder]
#
# The benchmark defaults to processTenSeconds/48000/4 (48 kHz, auto). The build folder
# (default build-instructions) is configured with GCC and debug information, so that
# callgrind_annotate can be run on the kept output (callgrind.out) line by line.
set -euo pipefail
cd "$(dirname "$0")/../.."

benchmark="${1:-processTenSeconds/48000/4}"
build="${2:-build-instructions}"
audioSeconds=10

if ! command -v valgrind > /dev/null; then
    echo "valgrind is not installed" >&2
    exit 1
fi

rate=$(echo "$benchmark" | cut -d/ -f2)
if ! [[ "$rate" =~ ^[0-9]+$ ]]; then
    echo "expected a benchmark such as processTenSeconds/48000/4" >&2
    exit 1
fi

export CCACHE_BASEDIR="$PWD"
launcher=()
if command -v ccache > /dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=gcc CXX=g++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
        -DCMAKE_CXX_FLAGS_RELEASE="-O3 -DNDEBUG -g" > /dev/null
fi
cmake --build "$build" --target velmora_engine_benchmark > /dev/null

out="$build/callgrind.out"
valgrind --tool=callgrind --callgrind-out-file="$out" \
    "$build/bench/engine/velmora_engine_benchmark" \
    --benchmark_filter="^${benchmark}\$" --benchmark_min_time=0.01 > /dev/null 2>&1

# One iteration of the benchmark, so the engine's own functions (everything in its
# namespace but the benchmark's signal generator) ran over audioSeconds of audio.
callgrind_annotate --auto=no "$out" 2> /dev/null \
    | grep -E "velmora::" | grep -v "(anonymous namespace)" \
    | awk -v samples="$((audioSeconds * rate))" -v name="$benchmark" '
        { v = $1; gsub (",", "", v); total += v }
        END {
            if (total == 0) { print "no engine instructions counted for " name > "/dev/stderr"; exit 1 }
            printf "%s: %.0f engine instructions per host sample\n", name, total / samples
        }'
