#!/bin/sh
# A damaged table under assets/data stops the game with one line naming the file and the
# field, and exit code 2. The binary is copied beside a copy of the assets, which it finds there.
set -eu
bin="$1"
src="$(dirname "$0")/../../assets"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cp "$bin" "$dir/skidline"

deep="$(awk 'BEGIN { for (i = 0; i < 100000; i++) printf "["; for (i = 0; i < 100000; i++) printf "]" }')"
fail=0
check() {  # FILE CONTENT EXPECTED-TEXT
    rm -rf "$dir/assets" "$dir/store"
    cp -r "$src" "$dir/assets"
    printf '%s' "$2" >"$dir/assets/data/$1"
    set +e
    "$dir/skidline" --headless --store "$dir/store/prefs.sqlite3" --max-seconds 0.1 >/dev/null 2>"$dir/err"
    code=$?
    set -e
    lines="$(wc -l <"$dir/err")"
    if [ "$code" -ne 2 ] || [ "$lines" -ne 1 ] || ! grep -qF "$1" "$dir/err" || ! grep -qF "$3" "$dir/err"; then
        echo "$1 = $(printf '%s' "$2" | cut -c1-40): exit $code, $lines lines, wanted '$3':" >&2
        cat "$dir/err" >&2
        fail=1
    fi
}
check ads.json '{"storeHost": 5}' 'field "storeHost": expected string, got number'
check ads.json '[1,2]' 'expected object, got array'
check ads.json '{"storeHost": "example.com/x?id=1#"}' 'expected a host name'
check handling.json '[1,2]' 'expected object, got array'
check handling.json '{"presets": {"Drift": {"rearGrip": "low"}}}' 'field "presets.Drift.rearGrip": expected number'
check notifications.json '{"title": 5}' 'field "title": expected string, got number'
check notifications.json '[]' 'expected object, got array'
check notifications.json '{"reminders": [{"delayHours": "soon"}]}' 'field "reminders[0].delayHours"'
check wheels.json '{"wheels": [{"spokes": 99}]}' 'field "wheels[0].spokes": expected a number from 2 to 24'
check cars.json "$deep" 'nested deeper than'
check traffic.json '{"vehicles": 3}' 'field "vehicles": expected array'
check traffic.json '{"vehicles": [{"name": "Bus", "template": "Prefabs/AI_Moving_Vehicle1", "cruise": 90}]}' 'field "vehicles[0].cruise"'
check cars.json '{"cars": 3' 'not valid JSON'
[ "$fail" -eq 0 ] && echo ok
