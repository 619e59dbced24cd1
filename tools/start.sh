#!/usr/bin/env bash
# Builds the editor alone with the `release` preset (no test libraries needed) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh program
cmake --preset release
cmake --build --preset release --target tessarium
exec build-release/src/app/tessarium "$@"
