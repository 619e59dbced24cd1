#!/usr/bin/env bash
# Builds the editor with the default preset and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset default
cmake --build --preset default --target tessarium
exec build/src/app/tessarium "$@"
