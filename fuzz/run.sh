#!/bin/sh
# Runs every harness (or those named) in parallel for SECONDS each (default 180) on the build tree BUILD
# (default build/fuzz); logs and crash inputs go to BUILD/logs and BUILD/artifacts/<target>/.
set -eu
build=${BUILD:-$(dirname "$0")/../build/fuzz}
seconds=${SECONDS_EACH:-180}
targets=${*:-"decrypt save_json save_file build_settings archive audio_clip master_tsv story escape localization scene lint"}
mkdir -p "$build/logs"
for target in $targets; do
  mkdir -p "$build/artifacts/$target/" "$build/corpus/$target"
  "$build/fuzz_$target" "$build/corpus/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$build/artifacts/$target/" -print_final_stats=1 >"$build/logs/$target.log" 2>&1 &
done
wait
for target in $targets; do
  echo "$target: $(grep -c '^==.*ERROR\|^SUMMARY' "$build/logs/$target.log" || true) reports, $(ls "$build/artifacts/$target" | wc -l) artifacts"
done
