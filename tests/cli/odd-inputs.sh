#!/bin/sh
# Odd inputs end cleanly: a --max-seconds below half a frame runs a frame and ends; a script
# that is a device or a FIFO is refused at once; prefs set refuses inf; prefs dump reads a
# store killed before its table existed as empty; a -wal that is a folder is named.
set -eu
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*" >&2; exit 1; }
run() {  # EXPECTED-EXIT FILE-FOR-STDERR ARGS...: the run must end within 20 s
    want="$1"; err="$2"; shift 2
    set +e
    XDG_DATA_HOME="$dir" timeout 20 "$bin" "$@" >"$dir/out" 2>"$err"
    code=$?
    set -e
    [ "$code" -eq "$want" ] || fail "$*: exit $code, wanted $want: $(cat "$dir/out" "$err")"
}

run 0 "$dir/err" --headless --store "$dir/a.sqlite3" --max-seconds 0.001
run 2 "$dir/err" --headless --store "$dir/a.sqlite3" --script /dev/zero
grep -qF "/dev/zero: is not a regular file" "$dir/err" || fail "$(cat "$dir/err")"
mkfifo "$dir/fifo"
run 2 "$dir/err" --headless --store "$dir/a.sqlite3" --script "$dir/fifo"
grep -qF "is not a regular file" "$dir/err" || fail "$(cat "$dir/err")"

run 2 "$dir/err" prefs set speed float inf --store "$dir/a.sqlite3"
grep -qF "'inf' is not a finite number" "$dir/err" || fail "$(cat "$dir/err")"
run 2 "$dir/err" prefs set speed float -inf --store "$dir/a.sqlite3"

: >"$dir/killed.sqlite3"  # the game died before it made its table
run 0 "$dir/err" prefs dump --store "$dir/killed.sqlite3"
[ ! -s "$dir/out" ] || fail "a store without a table listed: $(cat "$dir/out")"
grep -qF "cannot be used" "$dir/err" && fail "$(cat "$dir/err")"

mkdir "$dir/b.sqlite3-wal"
run 0 "$dir/err" --headless --store "$dir/b.sqlite3" --max-seconds 0.05
grep -qF "b.sqlite3-wal is a folder" "$dir/err" || fail "a -wal folder was not named: $(cat "$dir/err")"
grep -qF "read-only" "$dir/err" && fail "a -wal folder was called read-only: $(cat "$dir/err")"
echo ok
