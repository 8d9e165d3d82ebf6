#!/usr/bin/env bash
# Installs what the project needs, builds the VST3, LV2 and Standalone formats,
# installs the plug-ins into the user's plug-in folders and starts the standalone app
# when there is a display.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh

artefacts="${BUILD_DIR:-build}/VelmoraMultibandCompressor_artefacts/Release"
mkdir -p "$HOME/.vst3" "$HOME/.lv2"
rm -rf "$HOME/.vst3/VelmoraMultibandCompressor.vst3" "$HOME/.lv2/VelmoraMultibandCompressor.lv2"
cp -r "$artefacts/VST3/VelmoraMultibandCompressor.vst3" "$HOME/.vst3/"
cp -r "$artefacts/LV2/VelmoraMultibandCompressor.lv2" "$HOME/.lv2/"

echo "VST3 installed in $HOME/.vst3/VelmoraMultibandCompressor.vst3"
echo "LV2  installed in $HOME/.lv2/VelmoraMultibandCompressor.lv2"

standalone="$artefacts/Standalone/VelmoraMultibandCompressor"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "Starting the standalone app: $standalone"
    exec "$standalone"
else
    echo "No display: start the standalone app yourself with $standalone"
fi
