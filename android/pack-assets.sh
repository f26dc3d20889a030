#!/usr/bin/env bash
# Bakes the art and sound on this machine (the desktop build's bakers) and packs them with the scenes,
# templates, data assets and the text table as the app's assets, which the game reads from inside the APK:
#   app/src/main/assets/assets/...   (the repository's assets/)
#   app/src/main/assets/baked/...    (the baked atlas and sounds)
#
#   android/pack-assets.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target runesiege_baked
out=android/app/src/main/assets
rm -rf "$out"
mkdir -p "$out"
cp -r assets "$out/assets"
cp -r build/release/baked "$out/baked"
echo "pack-assets: $(find "$out" -type f | wc -l) files in $out"
