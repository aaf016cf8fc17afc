#!/usr/bin/env bash
# The game as a player installs it: `cmake --install` into a prefix (and through DESTDIR), the
# prefix moved, the installed binary run from another folder (the component "game" is all there
# is; naming it keeps build/install_manifest.txt the player's own); the menu entry, metadata, icons
# and manual page where the desktop finds them, and accepted by the validators when installed.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
id=org.jetskiracer.JetSkiRacer
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# The game run with folders of its own, from /, so nothing of the build tree or of the
# player's home is near it.
game() { (cd / && env -u JETSKI_DATA_DIR XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" \
    XDG_DATA_HOME="$scratch/data" XDG_STATE_HOME="$scratch/state" "$@"); }

# Nothing is installed outside the component, or the tests' installs would miss it.
if grep -rl --include=cmake_install.cmake 'CMAKE_INSTALL_COMPONENT STREQUAL "Unspecified"' "$build" >/dev/null; then
    fail "an install rule outside the component \"game\": $(grep -rl --include=cmake_install.cmake Unspecified "$build")"
fi
cmake --install "$build" --component game --prefix "$scratch/first" >/dev/null
mv "$scratch/first" "$scratch/moved"
prefix=$scratch/moved
jetski=$prefix/games/jetski
[ -x "$jetski" ] || fail "no binary at games/jetski"

# A headless race and the course check, on the moved install's own data.
out=$(game "$jetski" --headless --level 1 --autoplay 2>/dev/null) || fail "the headless race exited $?: $out"
[[ $out == "level 1: completed"* ]] || fail "the headless race printed: $out"
out=$(game "$jetski" --check-courses) || fail "--check-courses exited $?"
[ "$(grep -c ': ok$' <<<"$out")" -eq 30 ] || fail "--check-courses did not pass 30 levels: $out"

# Without its data: one message naming where it looked, status 1; JETSKI_DATA_DIR points elsewhere.
mv "$prefix/share/games/jetski" "$scratch/elsewhere"
status=0
err=$(game "$jetski" --headless --level 1 --autoplay 2>&1 >/dev/null) || status=$?
[ "$status" -eq 1 ] || fail "without data the game exited $status"
[[ $err == *"$prefix/share/games/jetski"* ]] || fail "the missing-data message names no folder: $err"
out=$(game env JETSKI_DATA_DIR="$scratch/elsewhere" "$jetski" --headless --level 2 --autoplay 2>/dev/null) ||
    fail "JETSKI_DATA_DIR was not followed: $out"
mv "$scratch/elsewhere" "$prefix/share/games/jetski"

# DESTDIR stages the same tree under another root for a package.
DESTDIR=$scratch/stage cmake --install "$build" --component game --prefix /usr >/dev/null
for file in games/jetski share/games/jetski/courses/level30.json share/games/jetski/icon.png \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/jetski.6.gz \
    share/doc/jetski/copyright share/doc/jetski/changelog.gz share/icons/hicolor/scalable/apps/$id.svg; do
    [ -f "$scratch/stage/usr/$file" ] || fail "DESTDIR install has no usr/$file"
    [ -f "$prefix/$file" ] || fail "the install has no $file"
done

# Every hicolor size, each PNG as large as its folder says (the width and height in its header).
for size in 16 22 24 32 48 64 128 256 512; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    if [ ! -f "$png" ]; then fail "no ${size}px icon"; continue; fi
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
    [ "$width $height" = "$size $size" ] || fail "the ${size}px icon is ${width}x${height}"
done

# The manual page lists every option --help prints.
if command -v man >/dev/null; then
    page=$(LC_ALL=C MANWIDTH=200 man -l "$prefix/share/man/man6/jetski.6.gz" 2>/dev/null)
else
    page=$(gzip -dc "$prefix/share/man/man6/jetski.6.gz" | sed 's/\\-/-/g')
fi
for option in $(game "$jetski" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$page" || fail "the manual page lacks $option"
done
for section in FILES "EXIT STATUS"; do grep -q "^$section" <<<"$page" || fail "the manual page has no $section"; done

# The metadata's screenshots are the README's pictures.
for picture in $(grep -o 'images/[a-z_]*\.png' "$prefix/share/metainfo/$id.metainfo.xml"); do
    [ -f "$source/docs/$picture" ] || fail "the metadata shows $picture, which docs/ does not have"
done

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate refused the entry"
else
    echo "desktop-file-validate is not installed (desktop-file-utils): the menu entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate-tree --no-net "$prefix" >"$scratch/appstream.txt" 2>&1 ||
        fail "appstreamcli refused the installed metadata: $(cat "$scratch/appstream.txt")"
else
    echo "appstreamcli is not installed (appstream): the metadata is not validated"
fi

[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "installed, moved and run from /: all checks passed"
