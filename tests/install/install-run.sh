#!/bin/sh
# Installs the build into a temporary prefix and plays a script with the installed game, from
# a folder outside the checkout: a lost install rule, or a program that still reads the
# checkout, fails here. Then the same files in Debian's layout for games.
#   install-run.sh BUILD_DIR SCRIPT
set -eu
build="$1"
script="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "install-run: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$tmp/usr" >"$tmp/install.log" || fail "cmake --install failed: $(cat "$tmp/install.log")"
id=net.skidline.Skidline
for f in bin/skidline share/skidline/data/cars.json share/skidline/data/world.json \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/skidline.6 \
    share/doc/skidline/LICENSE; do
    [ -f "$tmp/usr/$f" ] || fail "not installed: $f"
done
for s in 16 32 48 64 128 256 512; do
    [ -f "$tmp/usr/share/icons/hicolor/${s}x${s}/apps/$id.png" ] || fail "no ${s}px icon"
done
if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$tmp/usr/share/applications/$id.desktop" || fail "the desktop entry does not validate"
fi
if command -v appstreamcli >/dev/null 2>&1; then
    appstreamcli validate --no-net "$tmp/usr/share/metainfo/$id.metainfo.xml" >"$tmp/as.log" 2>&1 ||
        fail "the metainfo does not validate: $(cat "$tmp/as.log")"
fi
grep -qF 'max\-seconds' "$tmp/usr/share/man/man6/skidline.6" || fail "the manual page lacks the flags of --help"

# The installed game, run as a player would: its own folders, no override, the checkout unseen.
play() {
    exe="$1"
    mkdir -p "$tmp/home"
    (cd "$tmp/home" && env -u SKIDLINE_DATA_DIR HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/data" \
        XDG_CACHE_HOME="$tmp/home/cache" "$exe" --headless --script "$script" >"$tmp/run.log" 2>&1) ||
        fail "$exe did not play $script: $(cat "$tmp/run.log")"
    ! grep -q "checkout" "$tmp/run.log" || fail "$exe read the checkout: $(cat "$tmp/run.log")"
    [ -f "$tmp/home/data/skidline/prefs.sqlite3" ] || fail "$exe kept no saved game in XDG_DATA_HOME"
}
play "$tmp/usr/bin/skidline"
# Nothing is written inside the prefix.
[ -z "$(find "$tmp/usr" -newer "$tmp/install.log" -type f)" ] || fail "the game wrote inside its prefix"

mkdir -p "$tmp/deb/usr/games" "$tmp/deb/usr/share/games"
cp "$tmp/usr/bin/skidline" "$tmp/deb/usr/games/"
cp -r "$tmp/usr/share/skidline" "$tmp/deb/usr/share/games/"
rm -rf "$tmp/home"
play "$tmp/deb/usr/games/skidline"

# Without its data the game says where it looked and how to mend it.
rm -rf "$tmp/usr/share/skidline"
if "$tmp/usr/bin/skidline" --headless --max-seconds 1 >"$tmp/none.log" 2>&1; then fail "ran without its data"; fi
grep -q "SKIDLINE_DATA_DIR" "$tmp/none.log" || fail "no word of SKIDLINE_DATA_DIR: $(cat "$tmp/none.log")"
echo "install-run: installed, played $script from the prefix and from Debian's layout"
