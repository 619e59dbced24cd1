#!/usr/bin/env bash
# Runs the end-to-end tests: the built editor in private X servers, driven from outside.
# Usage: tests/e2e/run.sh <tessarium executable or build directory> [test names for unittest]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
target="${1:?usage: $0 <tessarium executable or build directory> [tests]}"
shift
[ -d "$target" ] && target="$target/src/app/tessarium"
if [ ! -x "$target" ]; then
    echo "$0: no built editor at $target" >&2
    exit 2
fi
for tool in python3 Xvfb xdotool xclip import convert fc-match; do
    if ! command -v "$tool" >/dev/null; then
        echo "$0: $tool is missing; tools/install-deps.sh installs it" >&2
        exit 2
    fi
done
TESSARIUM_EXE="$(cd "$(dirname "$target")" && pwd)/$(basename "$target")"
export TESSARIUM_EXE
# Keep the source tree clean of compiled modules.
export PYTHONDONTWRITEBYTECODE=1
cd "$here"
if [ $# -eq 0 ]; then
    set -- discover -v -s . -p 'test_*.py'
else
    set -- -v "$@"
fi
# A bound on the whole suite besides each test's own; the X servers and editors share the
# suite's process group, so they end with it.
exec timeout --kill-after=30 900 python3 -m unittest "$@"
