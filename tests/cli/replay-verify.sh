#!/bin/sh
# Every recording is a determinism test: each of the 25 levels is driven headless by the
# autopilot, which records the run as a player's would be recorded, and then the recording is
# driven again by `--replay --verify`, which must land on every recorded snapshot. Each run
# must also have reached the finish, and the plain replay must report the same finish.
set -eu
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
failed=0
for level in $(seq 1 25); do
    home="$dir/l$level"
    mkdir -p "$home"
    XDG_DATA_HOME="$home" "$bin" --headless --store "$home/prefs.sqlite3" --seed "$level" \
        --play "levels:$level" --autopilot --max-seconds 320 > "$home/record.out" 2>&1
    file="$(ls "$home"/skidline/replays/*.skreplay 2>/dev/null | head -n 1)"
    if [ -z "$file" ]; then
        echo "level $level: no recording was made" >&2
        failed=1
        continue
    fi
    if ! "$bin" --replay "$file" --verify > "$home/verify.out" 2>&1; then
        echo "level $level: the replay did not verify:" >&2
        cat "$home/verify.out" >&2
        failed=1
        continue
    fi
    played="$(sed -n 1p "$home/verify.out")"
    recorded="$(sed -n 's/^recorded: //p' "$home/verify.out")"
    case "$recorded" in
        finish*) ;;
        *) echo "level $level: the recorded run did not finish: $recorded" >&2; failed=1 ;;
    esac
    if [ "$played" != "$recorded" ]; then
        echo "level $level: replayed \"$played\", recorded \"$recorded\"" >&2
        failed=1
    fi
    echo "level $level: $(sed -n 's/^verified: //p' "$home/verify.out"); $played"
done
exit $failed
