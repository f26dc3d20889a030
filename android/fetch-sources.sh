#!/usr/bin/env bash
# Fetches what the Android build needs and the repository does not hold: the sources of the libraries the
# desktop takes from Debian (built here by the NDK), at the versions Debian ships, with Debian's own client
# (apt-get source, which needs deb-src entries in the apt sources), and SDL's Java activity from the SDL
# source of that same version. Runs only where an Android SDK is installed.
#
#   android/fetch-sources.sh
set -euo pipefail
cd "$(dirname "$0")"
if [ -z "${ANDROID_HOME:-${ANDROID_SDK_ROOT:-}}" ]; then
  echo "fetch-sources: no Android SDK here (set ANDROID_HOME); nothing fetched" >&2
  exit 1
fi
mkdir -p third_party
cd third_party

# Debian source package -> the folder android/app/jni/CMakeLists.txt expects.
packages=(
  "libsdl2:SDL2" "libsdl2-image:SDL2_image" "libsdl2-ttf:SDL2_ttf" "box2d:box2d"
  "openal-soft:openal-soft" "libsndfile:libsndfile" "nlohmann-json3:nlohmann-json"
)
for entry in "${packages[@]}"; do
  pkg="${entry%%:*}"
  dir="${entry##*:}"
  if [ -d "$dir" ]; then
    echo "fetch-sources: $dir is there"
    continue
  fi
  rm -rf "fetch-$pkg" && mkdir "fetch-$pkg"
  (cd "fetch-$pkg" && apt-get source "$pkg")
  src=$(find "fetch-$pkg" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  if [ -z "$src" ]; then
    echo "fetch-sources: apt-get source $pkg gave nothing (deb-src entries missing?)" >&2
    exit 1
  fi
  mv "$src" "$dir"
  rm -rf "fetch-$pkg"
  echo "fetch-sources: $dir from Debian's $pkg"
done

# SDL's activity and its helpers, from the same SDL version as the native library.
java_src="SDL2/android-project/app/src/main/java/org/libsdl"
if [ ! -d "$java_src" ]; then
  echo "fetch-sources: Debian's SDL source has no $java_src; copy it from the SDL source release of the" >&2
  echo "same version ($(sed -n 's/^#define SDL_\(MAJOR\|MINOR\|PATCH\)LEVEL *//p' SDL2/include/SDL_version.h | paste -sd.))" >&2
  exit 1
fi
mkdir -p ../app/src/main/java/org
rm -rf ../app/src/main/java/org/libsdl
cp -r "$java_src" ../app/src/main/java/org/
echo "fetch-sources: SDL's Java activity copied into app/src/main/java/org/libsdl"
