#!/usr/bin/env bash
# The Debian package CPack makes: its control fields, the files Debian wants in every package,
# the unpacked binary running a race, and lintian finding no error in it.
# Usage: package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$(realpath "$1")
version=$2
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (dpkg-dev): no package made"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.txt" 2>&1 ||
    { cat "$scratch/cpack.txt" >&2; exit 1; }
deb=$scratch/out/jetski_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: cpack made no $deb" >&2; ls "$scratch/out" >&2; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = jetski ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
[ "$(field Section)" = games ] || fail "section $(field Section)"
depends=$(field Depends)
# The linked SDL libraries come from shlibdeps; the font and the sound library, read at run
# time, are named by the build.
for package in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 fonts-dejavu-core libsqlite3-0; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done

dpkg-deb -x "$deb" "$scratch/root"
doc=$scratch/root/usr/share/doc/jetski
[ -f "$doc/copyright" ] || fail "no usr/share/doc/jetski/copyright"
grep -q "^License: Expat" "$doc/copyright" || fail "the copyright file names no licence"
[[ $(gzip -dc "$doc/changelog.gz" | head -1) == "jetski ($version) "* ]] ||
    fail "changelog.gz does not start with version $version"
out=$(cd / && env -u JETSKI_DATA_DIR XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" \
    XDG_DATA_HOME="$scratch/data" "$scratch/root/usr/games/jetski" --headless --level 1 --autoplay 2>/dev/null) ||
    fail "the unpacked binary exited $?: $out"
[[ $out == "level 1: completed"* ]] || fail "the unpacked binary's race printed: $out"

if command -v lintian >/dev/null; then
    lintian --fail-on error --info "$deb" >"$scratch/lintian.txt" 2>&1 || fail "lintian: $(cat "$scratch/lintian.txt")"
    grep '^[EW]:' "$scratch/lintian.txt" || true
else
    echo "lintian is not installed: the package is not checked by it"
fi

[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "$(basename "$deb"): all checks passed"
