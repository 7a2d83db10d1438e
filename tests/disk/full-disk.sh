#!/bin/sh
# A full disk, through a shim that fails the save folder's writes with ENOSPC while a flag
# file exists. Headless: a game started on a full disk shows the saved game, says the disk is
# full and refuses writes; the save and its backups come through whole. In the window (real
# time, when xvfb-run is there): the disk fills in play, a write is undone and the banner
# says so; space comes back, and the next write is saved.
# Usage: full-disk.sh SKIDLINE_BINARY SHIM_LIBRARY [SHOTS_DIR]
set -eu
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
bin="$(absolute "$1")"
shim="$(absolute "$2")"
shots="${3:-}"
dir="$(mktemp -d)"
game=""
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; rm -rf "$dir"' EXIT
mkdir "$dir/save"
store="$dir/save/prefs.sqlite3"
flag="$dir/full"
fail() { echo "$*" >&2; exit 1; }
coins() { "$bin" prefs get totalcoins --store "$1"; }
shimmed() { env LD_PRELOAD="$shim" SKID_DISK_MATCH="$dir/save" SKID_DISK_FULL="$flag" XDG_DATA_HOME="$dir" "$@"; }

"$bin" prefs set totalcoins int 100 --store "$store"
XDG_DATA_HOME="$dir" "$bin" --headless --store "$store" --max-seconds 0.2 >/dev/null 2>&1
XDG_DATA_HOME="$dir" "$bin" --headless --store "$store" --max-seconds 0.2 >/dev/null 2>&1
[ "$(coins "$store.bak")" = 100 ] || fail "no backup to start with"

# Started on a full disk.
touch "$flag"
cat >"$dir/full.skid" <<'SKID'
expect pref int totalcoins 100
set pref int totalcoins 200
SKID
set +e
shimmed "$bin" --headless --store "$store" --script "$dir/full.skid" >"$dir/full.out" 2>"$dir/full.err"
code=$?
set -e
[ "$code" -eq 1 ] || fail "a write on a full disk was not refused (exit $code): $(cat "$dir/full.out" "$dir/full.err")"
grep -qF "the disk is full" "$dir/full.err" || fail "the log did not name the full disk: $(cat "$dir/full.err")"
grep -qF "read-only" "$dir/full.err" && fail "a full disk was called read-only: $(cat "$dir/full.err")"
rm "$flag"
for f in "$store" "$store.bak" "$store.bak.prev"; do
    [ "$(coins "$f")" = 100 ] || fail "$f lost the game"
done

command -v xvfb-run >/dev/null || { echo "ok (no xvfb-run: the window half skipped)"; exit 0; }
# The disk fills in play and frees again: the harness sets the flag once the game runs and
# takes it away once the game has said so.
cat >"$dir/play.skid" <<'SKID'
wait 1
mark fill
wait 3
set pref int totalcoins 200
wait 1
expect pref int totalcoins 100
screenshot "disk-full.png"
wait 5
set pref int totalcoins 300
wait 1
expect pref int totalcoins 300
screenshot "disk-free.png"
SKID
out="${shots:-$dir}"
mkdir -p "$out"
(cd "$out" && shimmed xvfb-run -a -s "-screen 0 1920x1080x24" "$bin" --store "$store" --script "$dir/play.skid" \
    --frame-log "$dir/frames.log" >"$dir/play.out" 2>"$dir/play.err") &
game=$!
# Waits up to a minute for TEXT in FILE, else fails with WHY.
await() {
    i=0
    until grep -qF "$2" "$1" 2>/dev/null; do
        i=$((i + 1))
        [ "$i" -lt 1200 ] || fail "$3: $(cat "$dir/play.out" "$dir/play.err")"
        sleep 0.05
    done
}
# The disk fills when the script says so (its mark), however fast the window runs its frames.
await "$dir/frames.log" "# mark fill" "the window run never reached its mark"
touch "$flag"
await "$dir/play.err" "the disk is full" "the full disk was never named"
rm "$flag"
set +e
wait "$game"
code=$?
set -e
game=""
[ "$code" -eq 0 ] || fail "the window run failed (exit $code): $(cat "$dir/play.out" "$dir/play.err")"
[ "$(coins "$store")" = 300 ] || fail "the write after the disk freed was not saved"
echo ok
