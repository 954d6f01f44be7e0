#!/usr/bin/env bash
# Builds the C and C++ libraries the game links (the SDL2 family with
# freetype, which draws colour emoji through libpng and zlib, simdjson, utf8proc, fmt, ICU's common library, and
# nlohmann-json's headers) for
# WebAssembly from Debian's own source packages, once, into a cache outside
# the build folder. The cache is keyed by the packages' versions and this
# script, so a new version or a changed recipe builds afresh and an
# unchanged one is reused. Prints the prefix on its last line.
#
# usage: tools/web/build-libs.sh   (QUILLMERE_WEB_CACHE overrides the cache folder)
set -euo pipefail

here="$(cd "$(dirname "$(readlink -f "$0")")" && pwd)"
cacheRoot="${QUILLMERE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmere/web}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

packages=(libsdl2 zlib libpng1.6 freetype libsdl2-ttf libsdl2-image libsdl2-mixer simdjson utf8proc fmtlib nlohmann-json3 icu)

# Source packages come through a private list, so the system's apt setup
# stays as it is (it carries binary lines only).
aptDir="$cacheRoot/apt"
mkdir -p "$aptDir/lists/partial"
cat >"$aptDir/sources.list" <<'EOF'
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian-security bookworm-security main
EOF
aptOptions=(-o "Dir::Etc::SourceList=$aptDir/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$aptDir/lists" -o Debug::NoLocking=1)

# Versions newest first; a version whose file the archive no longer has is skipped.
versionsOf() {
  apt-cache "${aptOptions[@]}" showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -Vr -u
}

if [[ -z "$(versionsOf libsdl2)" ]]; then apt-get "${aptOptions[@]}" update >&2; fi

declare -A version=()
recipe="$(sha256sum "$0" | cut -c1-12)"
key="$recipe"
for package in "${packages[@]}"; do
  version[$package]="$(versionsOf "$package" | head -n1)"
  if [[ -z "${version[$package]}" ]]; then
    echo "No source package $package is known to apt" >&2
    exit 1
  fi
  key+="-$package=${version[$package]}"
done
# GoogleTest, for the unit tests compiled to WebAssembly: Debian ships its
# sources as a package of their own (googletest, in /usr/src).
gtestVersion="$(dpkg-query -W -f='${Version}' googletest 2>/dev/null || true)"
if [[ -z "$gtestVersion" ]]; then
  echo "The googletest package is not installed" >&2
  exit 1
fi
key+="-googletest=$gtestVersion"
key="$(sha256sum <<<"$key" | cut -c1-16)"
prefix="$cacheRoot/libs-$key"
if [[ -f "$prefix/.complete" ]]; then
  echo "$prefix"
  exit 0
fi

work="$cacheRoot/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"

fetch() {
  local package="$1" candidate
  for candidate in $(versionsOf "$package"); do
    if (cd "$work" && apt-get "${aptOptions[@]}" source --download-only "$package=$candidate" >&2); then
      (cd "$work" && dpkg-source --no-check -x ./"${package}_${candidate#*:}".dsc "src-$package" >&2) && return 0
    fi
  done
  echo "Could not fetch the source of $package" >&2
  return 1
}

export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE=-Os -DCMAKE_CXX_FLAGS_RELEASE=-Os
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0077=NEW)

# Configures, builds and installs a fetched package with CMake.
buildFetched() {
  local package="$1"
  shift
  emcmake cmake -S "$work/src-$package" -B "$work/build-$package" "${common[@]}" "$@" >&2
  cmake --build "$work/build-$package" >&2
  cmake --install "$work/build-$package" >&2
}

build() {
  local package="$1"
  echo "== $package ${version[$package]}" >&2
  fetch "$package"
  buildFetched "$@"
}

# Every byte of the module is downloaded on a phone: the game shows no YUV
# video or RLE surfaces, and converts only between UTF encodings, which SDL
# does itself (the C library's iconv carries every legacy code page). Its
# blitters stay: the page must blend as the desktop does. SDL and its
# image and sound libraries are built for speed rather than size: a start
# spends most of its time drawing the SVG pictures, scaling them and
# resampling the sounds.
speed=(-DCMAKE_C_FLAGS_RELEASE=-O2)
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_SYSTEM_ICONV=OFF "${speed[@]}" \
  "-DCMAKE_C_FLAGS=-DSDL_HAVE_RLE=0 -DSDL_HAVE_YUV=0"
# zlib's CMake file names its shared and static library alike, which the
# toolchain (static only) cannot tell apart: its own configure builds the static one.
echo "== zlib ${version[zlib]}" >&2
fetch zlib
(cd "$work/src-zlib" && CFLAGS=-Os emconfigure ./configure --static --prefix="$prefix" >&2 && emmake make -j"$(nproc)" install >&2)
build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF
# The emoji font keeps its pictures as PNG. Only the modules TrueType fonts
# drawn with light hinting need: the other font formats stay out.
echo "== freetype ${version[freetype]}" >&2
fetch freetype
cat >"$work/src-freetype/include/freetype/config/ftmodule.h" <<'EOF'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF
buildFetched freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_REQUIRE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# The game's pictures are SVG and PNG.
build libsdl2-image "${speed[@]}" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_SAMPLES=OFF
build libsdl2-mixer "${speed[@]}" -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=STB
build simdjson -DSIMDJSON_DEVELOPER_MODE=OFF -DSIMDJSON_ENABLE_THREADS=OFF
build utf8proc -DUTF8PROC_ENABLE_TESTING=OFF
build fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF
build nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON
# ICU builds with its own configure, against a native build of its tools.
# Only the common library is needed (line breaking), without data: the
# page carries a data file cut down to the line breaking rules, which the
# game hands to ICU (src/backend/sdl/LineBreaks.cpp).
echo "== icu ${version[icu]}" >&2
fetch icu
icuSource="$work/src-icu/source"
icuOptions=(--disable-extras --disable-samples --disable-tests --disable-icuio --disable-layoutex)
mkdir -p "$work/build-icu-native" "$work/build-icu/lib" "$work/build-icu/bin"
(cd "$work/build-icu-native" && "$icuSource/configure" "${icuOptions[@]}" >&2 && make -j"$(nproc)" >&2)
(cd "$work/build-icu" && CFLAGS=-Os CXXFLAGS=-Os emconfigure "$icuSource/configure" --host=wasm32-unknown-linux-gnu \
  --with-cross-build="$work/build-icu-native" --enable-static --disable-shared --disable-tools --disable-dyload \
  --with-data-packaging=archive --prefix="$prefix" "${icuOptions[@]}" >&2)
for part in stubdata common; do
  emmake make -j"$(nproc)" -C "$work/build-icu/$part" >&2
  emmake make -C "$work/build-icu/$part" install >&2
done
icuData="$(basename "$icuSource"/data/in/icudt*l.dat)"
printf '%s\n' brkitr/line.brk brkitr/root.res brkitr/res_index.res >"$work/icu-keep.txt"
icupkg=(env LD_LIBRARY_PATH="$work/build-icu-native/lib" "$work/build-icu-native/bin/icupkg")
"${icupkg[@]}" -l "$icuSource/data/in/$icuData" | grep -vxF -f "$work/icu-keep.txt" >"$work/icu-drop.txt"
mkdir -p "$prefix/share/icu"
# The root rules lean on the other break kinds' files, which line breaking never opens.
"${icupkg[@]}" --ignore-deps -r "$work/icu-drop.txt" "$icuSource/data/in/$icuData" "$prefix/share/icu/$icuData" >&2

echo "== googletest $gtestVersion" >&2
# With WebAssembly exceptions, as the tests are built: a test that throws fails instead of aborting the run.
emcmake cmake -S /usr/src/googletest -B "$work/build-googletest" "${common[@]}" -DBUILD_GMOCK=ON \
  -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS=-fwasm-exceptions >&2
cmake --build "$work/build-googletest" >&2
cmake --install "$work/build-googletest" >&2

cp "$here/$(basename "$0")" "$prefix/.recipe"
printf '%s\n' "${packages[@]/%/}" >"$prefix/.packages"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
