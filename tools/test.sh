#!/usr/bin/env bash
# Builds everything with the `default` preset (program, tests, benchmarks) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh test
cmake --preset default
cmake --build --preset default
ctest --preset default "$@"
