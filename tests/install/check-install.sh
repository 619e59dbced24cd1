#!/usr/bin/env bash
# Checks what a built tree installs, under the prefix /usr as the Debian package has it:
#   files     - `cmake --install` into a temporary DESTDIR gives exactly the expected files,
#               and the installed program starts
#   desktop   - the installed desktop entry passes desktop-file-validate
#   metainfo  - the installed AppStream file, and the tree with its desktop entry, pass appstreamcli
#   package   - `cpack -G DEB` builds a package with the expected files, section and
#               dependencies, and the program unpacked from it starts
# Exits 77 (skipped) when a tool a check needs is not installed.
# Usage: check-install.sh <files|desktop|metainfo|package> <build dir>
set -euo pipefail
usage="usage: $0 <files|desktop|metainfo|package> <build dir>"
check="${1:?$usage}"
build="${2:?$usage}"
here="$(cd "$(dirname "$0")" && pwd)"
app_id=io.github.tessarium.Tessarium
skipped=77

require_tool() {
    if ! command -v "$1" >/dev/null; then
        echo "skipped: $1 is not installed (tools/install-deps.sh test installs it)"
        exit "$skipped"
    fi
}

fail() {
    echo "$*" >&2
    exit 1
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

install_tree() {
    DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
    usr="$work/root/usr"
}

# $1: the installed file names, relative to the prefix, one a line.
check_file_set() {
    if ! diff -u <(LC_ALL=C sort "$here/expected-files.txt") <(LC_ALL=C sort <<<"$1"); then
        fail "installed files differ from expected-files.txt (- expected, + installed)"
    fi
}

installed_files() {
    (cd "$usr" && find . \( -type f -o -type l \) | sed 's|^\./||')
}

# The program must still be running after a moment; anything that ends it earlier (a missing
# library, a crash at start) fails. Checks of the help found in the installed data folder and
# of a file given on the command line belong here, next to this start.
check_program_starts() {
    local status=0
    mkdir -m 700 "$work/runtime"
    HOME="$work" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
        timeout 3 "$usr/bin/tessarium" || status=$?
    [ "$status" -eq 124 ] || fail "the installed program ended on its own with status $status"
}

check_package() {
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >/dev/null
    local debs=("$work"/package/*.deb)
    if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
        fail "cpack made no single .deb: ${debs[*]}"
    fi
    local deb="${debs[0]}"
    dpkg-deb --info "$deb"

    [ "$(dpkg-deb --field "$deb" Package)" = tessarium ] || fail "package name is not tessarium"
    [ "$(dpkg-deb --field "$deb" Section)" = graphics ] || fail "section is not graphics"
    local depends needed
    depends="$(dpkg-deb --field "$deb" Depends)"
    for needed in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo libpng16-16 \
        qt6-qpa-plugins qt6-image-formats-plugins; do
        grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
    done

    check_file_set "$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' |
        sed 's|^\./usr/||')"
    dpkg-deb --extract "$deb" "$work/root"
    usr="$work/root/usr"
    check_program_starts
}

case "$check" in
files)
    install_tree
    check_file_set "$(installed_files)"
    check_program_starts
    ;;
desktop)
    require_tool desktop-file-validate
    install_tree
    desktop-file-validate "$usr/share/applications/$app_id.desktop"
    ;;
metainfo)
    require_tool appstreamcli
    install_tree
    appstreamcli validate --no-net --explain "$usr/share/metainfo/$app_id.metainfo.xml"
    appstreamcli validate-tree --no-net --explain "$work/root"
    ;;
package)
    require_tool dpkg-deb
    require_tool dpkg-shlibdeps
    check_package
    ;;
*)
    fail "$usage"
    ;;
esac
echo "install $check: ok"
