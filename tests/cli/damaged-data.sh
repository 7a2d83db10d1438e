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
        echo "$1 = $(printf "%s" "$2" | head -c 40 | tr "\n" " "): exit $code, $lines lines, wanted '$3':" >&2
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
check world.json '{"cellSize": ' 'not valid JSON'
check world.json '[]' 'expected an object at the top'
spoil() {  # FILE FILTER EXPECTED-TEXT: the real file through a filter (sed or awk)
    sh -c "$2" <"$src/data/$1" >"$dir/spoilt"
    check "$1" "$(cat "$dir/spoilt")" "$3"
}
spoil world.json 'sed "s/\"cellSize\": [0-9.]*/\"cellSize\": 1e9/"' 'field "cellSize": expected a number from 50 to 2000'
spoil world.json 'sed "0,/\"time\": [0-9.]*/s//\"time\": 1e30/"' 'field "levels[0].time": expected a number from 1 to 3600'
spoil world.json 'awk "/\"gates\"/ && !g { g = 1 } g == 1 && /^ *-?[0-9.]+,?\$/ { sub(/-?[0-9.]+/, \"-5e30\"); g = 2 } 1"' \
    'field "levels[0].gates[0].at[0]": expected a number from -1500 to 1500'
spoil world.json 'sed "0,/\"lampSpacing\": [0-9.]*/s//\"lampSpacing\": 1e-30/"' 'lampSpacing": expected 0 (none) or a spacing from 5 metres'
spoil world.json 'sed "s/\"cols\": [0-9]*/\"cols\": 2000000000/"' 'field "town.cols": expected a number from 2 to 64'
spoil world.json 'sed "s/\"sky\": \"#[0-9a-f]*\"/\"sky\": 5/"' 'field "look.sky": expected string, got number'
[ "$fail" -eq 0 ] && echo ok
