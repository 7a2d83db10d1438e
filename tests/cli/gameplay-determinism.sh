#!/bin/sh
# Headless runs are deterministic: the same build, seed and script give the same saved game.
# A free-roam drive (random spawn point, throttle, handbrake slides, turns) runs twice per seed
# and the stored drift (keyed by the spawn index, valued by the physics) must match.
set -eu
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cat > "$dir/drive.skid" <<'SKID'
frames 2
press roamCloseBtn
key down up
wait 2.5
key down space
key down left
wait 1.2
key up space
key up left
key down right
wait 1.5
key down space
wait 0.8
key up space
key up right
key up up
wait 2
SKID
run() {
    XDG_DATA_HOME="$dir" "$bin" --headless --store "$dir/$1.sqlite3" --seed "$2" --play freeroam \
        --script "$dir/drive.skid" > "$dir/$1.out"
    "$bin" prefs dump --store "$dir/$1.sqlite3" | grep cardrift > "$dir/$1.dump"
}
for seed in 1 9; do
    run "a$seed" "$seed"
    run "b$seed" "$seed"
    if ! cmp -s "$dir/a$seed.dump" "$dir/b$seed.dump"; then
        echo "seed $seed: two runs differ:" >&2
        diff "$dir/a$seed.dump" "$dir/b$seed.dump" >&2 || true
        exit 1
    fi
    [ -s "$dir/a$seed.dump" ] || { echo "seed $seed: the drive scored no drift" >&2; exit 1; }
done
cat "$dir/a1.dump" "$dir/a9.dump"
echo ok
