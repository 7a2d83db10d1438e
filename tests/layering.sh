#!/bin/sh
# Checks the engine's floors on the includes: a folder of src/platform includes only its own
# folder and the floors below it, and nothing of the game; game content includes only the
# engine and itself. Usage: tests/layering.sh SRC_DIR
set -eu
src=${1:?usage: layering.sh SRC_DIR}

# The floor of each engine folder; a folder may include only lower floors and itself.
floor() {
    case $1 in
        core) echo 0 ;;
        store | render | audio | os | ads | notify) echo 1 ;;
        ui | physics) echo 2 ;;
        tween | vehicle) echo 3 ;;
        app) echo 4 ;;
        *) echo "" ;;
    esac
}

bad=0
for dir in "$src"/platform/*/; do
    folder=$(basename "$dir")
    mine=$(floor "$folder")
    if [ -z "$mine" ]; then
        echo "layering: src/platform/$folder has no floor; add it to tests/layering.sh" >&2
        bad=1
        continue
    fi
    # Every quoted include, as FILE:INCLUDED-PATH.
    for hit in $(grep -rHoE '^#include "[^"]+"' "$dir" | sed -E 's/:#include "/:/; s/"$//'); do
        file=${hit%%:*}
        inc=${hit#*:}
        case $inc in
            platform/*)
                other=$(echo "$inc" | cut -d/ -f2)
                theirs=$(floor "$other")
                if [ "$other" != "$folder" ] && { [ -z "$theirs" ] || [ "$theirs" -ge "$mine" ]; }; then
                    echo "layering: ${file#"$src"/} includes $inc: $folder (floor $mine) may include only lower floors" >&2
                    bad=1
                fi
                ;;
            *)
                echo "layering: ${file#"$src"/} includes $inc: the engine knows nothing of the game" >&2
                bad=1
                ;;
        esac
    done
done

if [ -d "$src/content" ]; then
    for hit in $(grep -rHoE '^#include "[^"]+"' "$src/content" | sed -E 's/:#include "/:/; s/"$//'); do
        inc=${hit#*:}
        case $inc in
            platform/* | content/*) ;;
            *)
                echo "layering: ${hit%%:*} includes $inc: game content stands on the engine alone" >&2
                bad=1
                ;;
        esac
    done
fi

if [ "$bad" -ne 0 ]; then exit 1; fi
echo "layering: ok"
