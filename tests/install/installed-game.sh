#!/bin/sh
# Installs the build into a temporary root, as a package manager would lay
# it out, and starts the installed binary headless from an unrelated folder:
# it must find its own assets (share/quillmere beside its bin) and reach the
# start menu with a player who already accepted the privacy policy. Driven,
# with the network cut, so the loader goes on at once.
set -eu
build="$1"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
DESTDIR="$root/install" cmake --install "$build" --prefix /usr >/dev/null
test -x "$root/install/usr/bin/quillmere"
test -f "$root/install/usr/share/quillmere/settings.json"
test -f "$root/install/usr/share/applications/com.quillmere.game.desktop"
test -f "$root/install/usr/share/metainfo/com.quillmere.game.metainfo.xml"
mkdir -p "$root/data" "$root/elsewhere"
printf '{"ints": {"PRIVACYPPSKEY": 0}}\n' >"$root/data/prefs.json"
cd "$root/elsewhere"
out="$(printf '%s\n' '{"cmd":"network","reachable":false}' '{"cmd":"wait","seconds":3}' '{"cmd":"scene"}' '{"cmd":"tree"}' \
  '{"cmd":"quit"}' | SDL_AUDIODRIVER=dummy "$root/install/usr/bin/quillmere" --drive --headless --data-dir "$root/data")"
echo "$out"
echo "$out" | grep -q '"scene":"StartMenu"'
# The menu speaks its own words: the installed assets were read.
echo "$out" | grep -q '"A riddle in every word"'
