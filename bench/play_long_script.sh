#!/usr/bin/env bash
# Times "qbtool play" (release build) over a script of 5,000 text lines with music playing throughout:
# the whole process, start-up and saves included. Usage: bench/play_long_script.sh [LINES] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-5000}
runs=${2:-5}
cmake --preset release >/dev/null
cmake --build --preset release --target qbtool content >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
    printf 'BGM再生\t1\t1\n'
    for ((i = 0; i < lines; i++)); do
        printf 'テキスト\t湊\t今日は%d番目の行です。\tLine %d.\tLínea %d.\n' "$i" "$i" "$i"
    done
} >"$work/script.txt"
command=(build/release/tools/qbtool play --script "$work/script.txt")
"${command[@]}" >"$work/out.txt" 2>"$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }
tail -n 1 "$work/out.txt" | grep -qx complete || { echo "the run did not complete" >&2; exit 1; }
echo "$lines text lines and one music line, $(grep -c '^say ' "$work/out.txt") lines said"
if command -v hyperfine >/dev/null; then
    hyperfine --warmup 1 --runs "$runs" "${command[*]} >/dev/null 2>&1"
else
    TIMEFORMAT='%R s (user %U s, system %S s)'
    for ((run = 0; run < runs; run++)); do
        time "${command[@]}" >/dev/null 2>&1
    done
fi
