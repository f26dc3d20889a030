#!/usr/bin/env bash
# Bakes the art and sound on this machine (the desktop build's bakers) and packs them with the scenes,
# templates, data assets, the text table and the interface's font as the app's assets, which the game reads
# from inside the APK:
#   app/src/main/assets/assets/...   (the repository's assets/)
#   app/src/main/assets/baked/...    (the baked atlas and sounds)
#   app/src/main/assets/fonts/NotoSansCJK-Regular.ttc   (Debian's fonts-noto-cjk; a phone has no fontconfig)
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
font=$(fc-match -f '%{file}' 'Noto Sans CJK JP' 2>/dev/null || true)
if [ "$(basename "${font:-none}")" != "NotoSansCJK-Regular.ttc" ]; then
  echo "pack-assets: the Noto Sans CJK collection is not on this machine (install fonts-noto-cjk)" >&2
  exit 1
fi
mkdir -p "$out/fonts"
cp "$font" "$out/fonts/NotoSansCJK-Regular.ttc"
echo "pack-assets: $(find "$out" -type f | wc -l) files in $out"
