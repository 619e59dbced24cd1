#!/usr/bin/env bash
# Builds the editor and tessarium-fill with the `release` preset (no test libraries needed) and
# starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh program
cmake --preset release
cmake --build --preset release --target tessarium tessarium-fill
exec build-release/src/app/tessarium "$@"
