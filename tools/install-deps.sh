#!/usr/bin/env bash
# Installs the Debian 12 packages a command needs, when missing.
#   tools/install-deps.sh program   building and running the editor (the default)
#   tools/install-deps.sh test      that, and what the tests, benchmarks, end-to-end suite,
#                                   fuzzing, the install checks and the Debian package need
set -euo pipefail

program=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-image-formats-plugins qt6-translations-l10n qt6-qpa-plugins
    libjpeg62-turbo-dev libpng-dev libdeflate-dev libtiff-dev zlib1g-dev
    rapidjson-dev
    fonts-liberation2 fonts-dejavu-core
)
testing=(
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xdotool xclip imagemagick x11-utils python3
    appstream desktop-file-utils dpkg-dev file lintian
)

case "${1:-program}" in
program) packages=("${program[@]}") ;;
test) packages=("${program[@]}" "${testing[@]}") ;;
*)
    echo "usage: $0 [program|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
