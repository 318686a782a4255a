#!/usr/bin/env bash
# Builds the .deb from a build tree, unpacks it into a temporary root and checks that it is a
# well-formed Debian game: its files, its metadata, lintian clean of errors and warnings, and
# that the unpacked binary plays
# headless against a fresh data folder.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "package test: $*" >&2; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) \
  || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/out/glintpop_*.deb 2>/dev/null | head -n 1)
[[ -n "$deb" ]] || fail "no .deb was made"

root="$work/root"
dpkg-deb -x "$deb" "$root"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsqlite3-0 libcurl4 fonts-wqy-microhei; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "section is not games"

for f in usr/games/glintpop usr/share/applications/io.glintpop.GlintPop.desktop \
         usr/share/doc/glintpop/copyright usr/share/doc/glintpop/changelog.gz \
         usr/share/metainfo/io.glintpop.GlintPop.metainfo.xml usr/share/man/man6/glintpop.6.gz \
         usr/share/icons/hicolor/48x48/apps/glintpop.png usr/share/icons/hicolor/256x256/apps/glintpop.png; do
  [[ -s "$root/$f" ]] || fail "missing $f"
done
desktop-file-validate "$root/usr/share/applications/io.glintpop.GlintPop.desktop" || fail "desktop entry is invalid"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.glintpop.GlintPop.metainfo.xml" >"$work/as.log" 2>&1 \
  || { cat "$work/as.log" >&2; fail "metainfo is invalid"; }
zcat "$root/usr/share/man/man6/glintpop.6.gz" | grep -q -- 'data\\-dir' || fail "man page does not list the options"

# Debian's own checks of the package (scripts/install-deps installs lintian).
command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps installs it)"
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log" >&2; fail "lintian reports errors or warnings"; }

# The unpacked game plays a board headless on a data folder of its own.
data="$work/data"
out=$(printf 'start\nwait 3\nstate\nquit\n' | ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
      "$root/usr/games/glintpop" --headless --data-dir "$data" --seed 3 2>"$work/game.log") \
  || { tail -n 20 "$work/game.log" >&2; fail "the unpacked game failed"; }
grep -q '"level":1' <<<"$out" || fail "no game state: $out"
[[ -f "$data/prefs.sqlite3" ]] || fail "the game kept nothing in its data folder"
echo "package test: $(basename "$deb") is well-formed and plays"
