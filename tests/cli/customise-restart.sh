#!/bin/sh
# Bought customisation survives a restart: one run buys a plain vinyl, a camouflage and a
# wheel for the first car; the next run, on the same saved game, fits them at set-up.
set -eu
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
store="$dir/prefs.sqlite3"
cat > "$dir/buy.skid" <<'SKID'
wait 4.1
press WelcomeClaimBtn
press PlayBtn
wait 2.1
press LevelsMode
wait 0.2
press Level1
wait 1.5
set pref int totalcoins 5000
press vinylBtn
press plain_VinylBtn
press PlainVinylUp
press PlainVinylUp
press PlainVinylInstallBtn
press plaiVinyl_backbtn
press camougflage_vinylBtn
press CamouflageVinylUp
press CamouflageVinylUp
press CamouflageVinylUp
press CamouflageVinylUp
press CamouflageVinylInstallBtn
press camouflageVinyl_backbtn
press vinyl_Backbtn
press WheelsBtn
press Wheel7
press InstallWheelBtn
press wheelObj_Backbtn
expect pref int totalcoins 2500
SKID
cat > "$dir/check.skid" <<'SKID'
wait 8.5
press closebtn
press PlayBtn
wait 2.1
press LevelsMode
wait 0.2
press Level1
wait 2.5
expect scene "0_CarSelection"
expect field VehicleController.wheelModel 7
expect field CarCustomizationManager.bodyBase camouflage4
expect field CarCustomizationManager.bodyOverlay camouflage4
expect pref int plainscrollIndex 2
SKID
"$bin" --headless --store "$store" --script "$dir/buy.skid" --max-seconds 60 >/dev/null 2>&1 ||
    { echo "the buying run failed" >&2; "$bin" --headless --store "$store" --script "$dir/buy.skid" 2>&1 | tail -3 >&2; exit 1; }
"$bin" --headless --store "$store" --script "$dir/check.skid" --max-seconds 60 2>&1 | tail -1 | grep -q "0 failed" ||
    { echo "the records were not fitted after the restart" >&2; "$bin" --headless --store "$store" --script "$dir/check.skid" 2>&1 | tail -3 >&2; exit 1; }
echo ok
