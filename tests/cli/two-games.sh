#!/bin/sh
# One game per save: a second copy of the game on a save that a game holds shows its values,
# says so and saves nothing; `prefs set` is refused; three copies started at once never leave
# the save without its backup.
set -eu
bin="$1"
dir="$(mktemp -d)"
first=""
trap '[ -n "$first" ] && kill "$first" 2>/dev/null; rm -rf "$dir"' EXIT
store="$dir/prefs.sqlite3"
fail() { echo "$*" >&2; exit 1; }

"$bin" prefs set totalcoins int 100 --store "$store"
XDG_DATA_HOME="$dir" "$bin" --headless --store "$store" --max-seconds 1000000 >/dev/null 2>"$dir/first.err" &
first=$!
# Waits, without touching the lock, until the first game has it open.
i=0
until ls -l "/proc/$first/fd" 2>/dev/null | grep -qF "$store.lock"; do
    i=$((i + 1))
    [ "$i" -lt 400 ] || fail "the running game never took its save"
    sleep 0.05
done
! "$bin" prefs set totalcoins int 5 --store "$store" 2>"$dir/set.err" || fail "prefs set wrote a held save"
grep -qF "is open in a running game; close the game, then set 'totalcoins'" "$dir/set.err" ||
    fail "prefs set on a held save: $(cat "$dir/set.err")"

cat >"$dir/second.skid" <<'SKID'
expect pref int totalcoins 100
set pref int totalcoins 999
SKID
set +e
XDG_DATA_HOME="$dir" "$bin" --headless --store "$store" --script "$dir/second.skid" >"$dir/second.out" 2>"$dir/second.err"
code=$?
set -e
[ "$code" -eq 1 ] || fail "the second game's write was not refused (exit $code)"
grep -qF "is open in another copy of the game; this one shows its values and saves nothing" "$dir/second.err" ||
    fail "the second game did not say why: $(cat "$dir/second.err")"
cat "$dir/second.out" "$dir/second.err" | grep -qF "the store refused the write of" || fail "$(cat "$dir/second.out")"

kill "$first"
wait "$first" 2>/dev/null || true
first=""
[ "$("$bin" prefs get totalcoins --store "$store")" = 100 ] || fail "the second game changed the save"

# Three at once, five times over: the backup is always there and holds the game.
for round in 1 2 3 4 5; do
    for n in 1 2 3; do
        XDG_DATA_HOME="$dir" "$bin" --headless --store "$store" --max-seconds 0.5 >/dev/null 2>&1 &
    done
    wait
    [ -f "$store.bak" ] || fail "round $round: the backup is missing"
    [ "$("$bin" prefs get totalcoins --store "$store.bak")" = 100 ] || fail "round $round: the backup lost the game"
    [ "$("$bin" prefs get totalcoins --store "$store")" = 100 ] || fail "round $round: the save lost the game"
done
echo ok
