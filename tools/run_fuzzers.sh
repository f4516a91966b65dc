#!/bin/sh
# Runs every fuzz target of a fuzz build for the given number of seconds
# over its corpus (fuzz/corpus/<target>, read only; new inputs go to a
# scratch directory). Any crash, hang or sanitizer report fails the run and
# leaves the input in the scratch directory, to be kept in the corpus.
set -eu
build=$1
seconds=$2
corpus=$(dirname "$0")/../fuzz/corpus
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quilldeck-fuzz-run-XXXXXX")
status=0
# Every target has its corpus folder, named as the target.
for folder in "$corpus"/*/; do
    target=$(basename "$folder")
    mkdir -p "$scratch/$target"
    echo "== fuzz_$target for ${seconds} s"
    if ! "$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$scratch/$target/" "$scratch/$target" "$corpus/$target" >"$scratch/$target.log" 2>&1; then
        tail -n 40 "$scratch/$target.log"
        echo "fuzz_$target failed; its input is in $scratch/$target" >&2
        status=1
    else
        grep -E '^stat::number_of_executed_units' "$scratch/$target.log" || true
    fi
done
[ "$status" = 0 ] && rm -rf "$scratch"
exit "$status"
