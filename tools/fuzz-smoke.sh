#!/usr/bin/env bash
# Builds every libFuzzer target with the `fuzz` preset (clang, AddressSanitizer) and runs each
# one for a bounded time from a copy of its seed corpus, so the corpus in the repository stays
# as it is. Fails when a target crashes, leaks, times out on an input or runs out of memory;
# the input that did it is kept under build-fuzz/artifacts/<target>/.
#
# FUZZ_SECONDS sets the time per target (default 20).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-20}
mapfile -t targets < <(sed -n 's/^tessarium_fuzzer(\([A-Za-z0-9_]*\).*/\1/p' fuzz/CMakeLists.txt)
if [ ${#targets[@]} -eq 0 ]; then
    echo "fuzz-smoke: no targets found in fuzz/CMakeLists.txt" >&2
    exit 1
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j 2 --target "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts=build-fuzz/artifacts
failed=()
for target in "${targets[@]}"; do
    corpus="$work/$target"
    mkdir -p "$corpus" "$artifacts/$target"
    if [ -d "fuzz/corpus/$target" ]; then
        cp -R "fuzz/corpus/$target/." "$corpus/"
    fi
    echo "== $target: ${seconds}s from $(find "$corpus" -type f | wc -l) seed inputs"
    if ! "build-fuzz/fuzz/$target" "$corpus" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$artifacts/$target/" -print_final_stats=1 \
        >"$work/$target.log" 2>&1; then
        tail -n 60 "$work/$target.log" >&2
        echo "== $target FAILED; input kept in $artifacts/$target/" >&2
        failed+=("$target")
    else
        grep -E '^stat::number_of_executed_units|^Done ' "$work/$target.log" || true
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz-smoke: ${failed[*]} failed" >&2
    exit 1
fi
echo "fuzz-smoke: all ${#targets[@]} targets ran ${seconds}s without a finding"
