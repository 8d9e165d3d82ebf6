#!/usr/bin/env bash
# Configures and builds everything (plug-ins, tests, benchmarks, tools) into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${BUILD_DIR:-build}"
# Lets builds in several folders of this tree share compiled objects.
export CCACHE_BASEDIR="$PWD"
launcher=()
if command -v ccache > /dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
      -DVELMORA_WERROR="${VELMORA_WERROR:-OFF}" > /dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
