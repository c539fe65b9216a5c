#!/usr/bin/env bash
# Builds SDL2, FreeType and SDL2_ttf for the browser from Debian's source packages, once per
# version: the result is cached outside the build folder (SDL2's configure alone takes minutes),
# in $SHOAL_WEB_CACHE (default ~/.cache/shoal-web)/<versions>/prefix. Prints that prefix.
set -euo pipefail
cache="${SHOAL_WEB_CACHE:-$HOME/.cache/shoal-web}"
# Debian's source package names and the versions the host's -dev packages have: the headers the
# desktop build uses and the libraries the browser build uses stay the same release.
packages=(libsdl2 freetype libsdl2-ttf)
versions=""
for dev in libsdl2-dev libfreetype-dev libsdl2-ttf-dev; do
  versions+="$(dpkg-query -W -f='${Version}' "$dev" | sed 's/[^A-Za-z0-9.+]/_/g')-"
done
key="${versions%-}"
prefix="$cache/$key/prefix"
if [[ -f "$prefix/.complete" ]]; then
  echo "$prefix"
  exit 0
fi
src="$cache/$key/src"
mkdir -p "$src" "$cache/apt/lists/partial"
# A private list of Debian's source repositories, so the machine's own apt setup stays as it is.
cat >"$cache/apt/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
LIST
apt_options=(-o "Dir::Etc::SourceList=$cache/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$cache/apt/lists" -o APT::Sandbox::User=root)
{
  apt-get "${apt_options[@]}" update -q
  (cd "$src" && apt-get "${apt_options[@]}" source --download-only \
    "libsdl2=$(dpkg-query -W -f='${Version}' libsdl2-dev)" \
    "freetype=$(dpkg-query -W -f='${Version}' libfreetype-dev)" \
    "libsdl2-ttf=$(dpkg-query -W -f='${Version}' libsdl2-ttf-dev)")
} >&2
for package in "${packages[@]}"; do
  tar -xf "$src"/"${package}"_*.orig.tar.* -C "$src"
done
export NODE_PATH=/usr/share/nodejs
jobs="${SHOAL_BUILD_JOBS:-$(nproc)}"
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$prefix"
  "-DCMAKE_PREFIX_PATH=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_C_FLAGS=-pthread)
build() {
  local name="$1" folder="$2"
  shift 2
  echo "building $name for the browser (once; cached in $cache/$key)" >&2
  emcmake cmake -S "$src/$folder" -B "$src/build-$name" "${common[@]}" "$@" >"$src/$name.log" 2>&1
  cmake --build "$src/build-$name" --parallel "$jobs" >>"$src/$name.log" 2>&1
  cmake --install "$src/build-$name" >>"$src/$name.log" 2>&1
}
sdl_folder=$(cd "$src" && ls -d SDL2-*/ | grep -v ttf | head -1)
build sdl2 "$sdl_folder" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON
build freetype "$(cd "$src" && ls -d freetype-*/ | head -1)" -DFT_DISABLE_ZLIB=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2-ttf "$(cd "$src" && ls -d SDL2_ttf-*/ | head -1)" -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
touch "$prefix/.complete"
echo "$prefix"
