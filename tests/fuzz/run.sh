#!/usr/bin/env bash
# Builds the libFuzzer targets with clang++ and runs each for a bounded number of executions,
# starting from the seed corpus in tests/fuzz/corpus/<target>/ (which it never writes to).
#   tests/fuzz/run.sh                 100000 executions per target (the CI run)
#   tests/fuzz/run.sh COUNT [PROCESSES]  COUNT executions per target, split over PROCESSES
# A broken property or a sanitizer report stops the run with a non-zero exit and leaves the
# input that caused it in build-fuzz/<target>/.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
count="${1:-100000}"
processes="${2:-1}"
source "$root/tools/facts.sh"
build="$root/${BISECTION_FUZZ_BUILD:-build-fuzz}"

cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBISECTION_WERROR=ON >/dev/null
cmake --build "$build" -j"$jobs" >/dev/null

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for target in read write; do
    work="$build/$target"
    mkdir -p "$work/corpus"
    echo "fuzz_$target: $count executions in $processes process(es)"
    # With several jobs libFuzzer writes each one's log to fuzz-<n>.log in the work folder.
    (cd "$work" && "$build/fuzz_$target" -max_len=300 -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$work/" -runs=$((count / processes)) \
        $([ "$processes" -gt 1 ] && echo "-jobs=$processes -workers=$processes") \
        "$work/corpus" "$root/tests/fuzz/corpus/$target")
done
