# Sourced by the recording scripts (SKIDLINE_BINARY [KEEP_DIR] in $1 and $2): a folder for the
# recordings, removed at the end unless kept, and `record RAW STORE FLAGS...`, which runs the
# window under a virtual display with SDL's disk audio driver writing what it plays to RAW.
set -eu
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
dir="${2:-$(mktemp -d)}"
[ -n "${2:-}" ] || trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir"
record() {
    raw="$1" store="$2"
    shift 2
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw" XDG_DATA_HOME="$dir" \
        xvfb-run -a -s "-screen 0 1920x1080x24" "$bin" --store "$store" "$@" >/dev/null
}
