#!/usr/bin/env bash
# Builds the fuzz targets (preset fuzz) and runs each for SECONDS on its seed corpus.
# Usage: tests/fuzz/run.sh SECONDS [TARGET...]
# New inputs go to build/fuzz/corpus/TARGET (the seeds in tests/fuzz/TARGET stay as they are);
# a crash, leak, sanitizer report or timeout leaves its input in build/fuzz/findings/TARGET/
# and makes the script fail. One line per target gives its runs and findings.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:?usage: tests/fuzz/run.sh SECONDS [TARGET...]}
shift
targets=("$@")
((${#targets[@]} > 0)) || targets=(scene settings scenario promo picture)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
failed=0
for target in "${targets[@]}"; do
    corpus=build/fuzz/corpus/$target findings=build/fuzz/findings/$target
    mkdir -p "$corpus" "$findings"
    log=build/fuzz/$target.log
    status=0
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "build/fuzz/tests/fuzz/fuzz-$target" -max_total_time="$seconds" -timeout=20 \
        -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$findings/" \
        "$corpus" "tests/fuzz/$target" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    found=$(find "$findings" -type f | wc -l)
    echo "fuzz $target: ${runs:-0} runs in ${seconds} s, $found findings, corpus $(find "$corpus" -type f | wc -l) inputs"
    if ((status != 0 || found != 0)); then
        failed=1
        echo "fuzz $target failed (status $status); its log, $log, ends:"
        tail -n 40 "$log"
    fi
done
exit "$failed"
