#!/usr/bin/env bash
# Times the game (release build) from process start to the first drawn frame that shows a chapter's
# first text line in a window: `quenbrook --chapter C-S-N --line L --exit-after-first-text`, with the
# packaged archives already copied out (a warm start, as on every start but the first). The window is
# on $DISPLAY when it is set (an X server, e.g. under `xvfb-run -a`), else on SDL's offscreen video
# driver. Target: 300 ms. Usage: bench/first_text_in_window.sh [C-S-N] [LINE] [RUNS]
#
# LINE is the chapter's first text line (3 in 1-1-1: music, background and a sound come first), so the
# run goes through the resume path; from line 0 the chapter's opening card plays first, a timed
# animation of several seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
chapter=${1:-1-1-1}
line=${2:-3}
runs=${3:-20}
cmake --preset release >/dev/null
cmake --build --preset release --target quenbrook content >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QB_DATA_DIR="$work/data" SDL_AUDIODRIVER=dummy
if [[ -n "${DISPLAY:-}" ]]; then
    where="the X display $DISPLAY"
else
    export SDL_VIDEODRIVER=offscreen
    where="SDL's offscreen video driver"
fi
command=(build/release/quenbrook --chapter "$chapter" --line "$line" --exit-after-first-text)
"${command[@]}" >/dev/null 2>"$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }
measure=()
if [[ -x /usr/bin/time ]]; then
    measure=(/usr/bin/time -f '%M' -o "$work/rss.txt")
fi
times=()
peak=0
for ((run = 0; run < runs; run++)); do
    start=$(date +%s%N)
    "${measure[@]}" "${command[@]}" >/dev/null 2>&1
    times+=($((($(date +%s%N) - start) / 1000)))
    if [[ -s "$work/rss.txt" ]] && (($(cat "$work/rss.txt") > peak)); then
        peak=$(cat "$work/rss.txt")
    fi
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
ms() { printf '%d.%01d' $(($1 / 1000)) $(($1 % 1000 / 100)); }
echo "chapter $chapter from line $line in a window on $where, $runs runs:"
echo "  first text drawn after: min $(ms "${sorted[0]}") ms, median $(ms "${sorted[$((runs / 2))]}") ms," \
    "max $(ms "${sorted[$((runs - 1))]}") ms"
if ((peak > 0)); then
    echo "  peak resident memory: $((peak / 1024)) MiB"
fi
