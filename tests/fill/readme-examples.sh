#!/usr/bin/env bash
# Runs every tessarium-fill example of the README as written, after the start command, with the
# given built program in place of build-release's, in a scratch folder beside the samples.
# Each must end with 0 and write the files it names with --output.
# Usage: readme-examples.sh <tessarium-fill> <source folder>
set -euo pipefail
program="$(realpath "$1")"
source="$(realpath "$2")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
ln -s "$source/samples" "$scratch/samples"
mkdir -p "$scratch/build-release/src/fill"
ln -s "$program" "$scratch/build-release/src/fill/tessarium-fill"

# The indented lines that start a call, with their continuation lines joined.
commands="$(awk '
    /^    build-release\/src\/fill\/tessarium-fill / { line = $0; joining = 1 }
    joining && line != $0 { line = line " " $0 }
    joining && !/\\$/ { gsub(/\\ +/, "", line); print line; joining = 0 }
' "$source/README.md")"
[ -n "$commands" ] || { echo "no example found in README.md" >&2; exit 1; }
if grep -q 'build/src/fill/tessarium-fill' "$source/README.md"; then
    echo "README.md calls build/src/fill/tessarium-fill, which the start command does not build" >&2
    exit 1
fi

cd "$scratch"
count=0
while IFS= read -r command; do
    count=$((count + 1))
    echo "example $count: $command"
    bash -c "$command" >/dev/null
    for output in $(grep -o -- '--output [^ ]*' <<<"$command" | cut -d' ' -f2); do
        [ -s "$output" ] || [ -s "${output%.*}-1.${output##*.}" ] || {
            echo "example $count wrote no $output" >&2
            exit 1
        }
    done
done <<<"$commands"
echo "$count examples ran"
