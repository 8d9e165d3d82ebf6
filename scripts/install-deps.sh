#!/usr/bin/env bash
# Brings a fresh Debian machine everything the project needs to build and test.
# Safe to run again: apt-get and npm skip what is already there.
set -euo pipefail
cd "$(dirname "$0")/.."

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
    build-essential cmake ninja-build pkg-config git ccache \
    juce-modules-source juce-tools lv2-dev lilv-utils \
    libgtest-dev libgmock-dev libbenchmark-dev \
    gcc-multilib g++-multilib \
    clang libclang-rt-14-dev \
    libasound2-dev libcurl4-gnutls-dev libfreetype-dev libfontconfig1-dev \
    libx11-dev libxext-dev libxtst-dev libxinerama-dev libxrandr-dev libxcursor-dev libxcomposite-dev \
    libgl-dev libgtk-3-dev libwebkit2gtk-4.0-dev \
    libpng-dev libjpeg-dev libflac-dev libvorbis-dev libogg-dev zlib1g-dev \
    xvfb xauth python3 \
    pandoc weasyprint poppler-utils \
    > /dev/null

# The machine image brings Node.js with its own npm; Debian's npm is only a fallback.
if ! command -v npm > /dev/null; then
    $SUDO apt-get install -y -qq --no-install-recommends nodejs npm > /dev/null
fi

# The typefaces come from a pinned npm package; the lock file keeps them reproducible.
if [ -f package.json ]; then
    npm ci --no-audit --no-fund --silent
fi
