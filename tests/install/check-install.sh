#!/usr/bin/env bash
# Checks what a built tree installs, under the prefix /usr as the Debian package has it:
#   files     - `cmake --install` into a temporary DESTDIR gives exactly the expected files,
#               and the installed program starts
#   desktop   - the installed desktop entry passes desktop-file-validate
#   metainfo  - the installed AppStream file, and the tree with its desktop entry, pass appstreamcli
#   package   - `cpack -G DEB` builds a package with the expected files, section and
#               dependencies, that lintian (when installed) finds no error in, and the program
#               unpacked from it starts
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

# Under the most open umask, so that folders get their permissions from the build, not from it.
install_tree() {
    (umask 000 && DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null)
    usr="$work/root/usr"
}

# $1: a listing as `ls -l` or `dpkg-deb --contents` prints it.
check_nothing_world_writable() {
    local open
    open="$(awk '$1 ~ /^d.......w/ || $1 ~ /^-.......w/ { print }' <<<"$1")"
    [ -z "$open" ] || fail "world-writable in the installed tree:"$'\n'"$open"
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

# A 2 x 1 BMP, 24 bits a pixel: a blue and a red point.
write_picture() {
    printf 'BM\x3e\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x02\0\0\0\x01\0\0\0\x01\0\x18\0' >"$1"
    printf '\0\0\0\0\x08\0\0\0\x13\x0b\0\0\x13\x0b\0\0\0\0\0\0\0\0\0\0' >>"$1"
    printf '\xff\0\0\0\0\xff\0\0' >>"$1"
}

# Help and version answer without a display; an unknown option ends with 2.
check_command_line() {
    local out status=0
    out="$(env -u DISPLAY -u QT_QPA_PLATFORM "$usr/bin/tessarium" --version)" ||
        fail "tessarium --version failed"
    [ "$out" = "Tessarium 1.0"$'\n'"Lizenz: MIT" ] || fail "tessarium --version printed: $out"
    env -u DISPLAY -u QT_QPA_PLATFORM "$usr/bin/tessarium" --help | grep -q '^Aufruf: tessarium' ||
        fail "tessarium --help printed no usage"
    QT_QPA_PLATFORM=offscreen "$usr/bin/tessarium" --gibt-es-nicht 2>/dev/null || status=$?
    [ "$status" -eq 2 ] || fail "an unknown option ended with $status, not 2"
}

# The program must still be running after a moment; anything that ends it earlier (a missing
# library, a crash at start) fails. It starts once bare and once with a picture to load.
check_program_starts() {
    check_command_line
    mkdir -p -m 700 "$work/runtime"
    write_picture "$work/bild.bmp"
    local status
    for arguments in "" "$work/bild.bmp"; do
        status=0
        # shellcheck disable=SC2086 # the empty case passes no argument at all
        HOME="$work" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
            timeout 3 "$usr/bin/tessarium" $arguments || status=$?
        [ "$status" -eq 124 ] ||
            fail "the installed program (${arguments:-no file}) ended on its own with status $status"
    done
}

check_package() {
    (umask 000 && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >/dev/null)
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
    check_nothing_world_writable "$(dpkg-deb --contents "$deb")"
    # Debian's own checker finds no error (warnings such as a first upload closing no bug pass).
    if command -v lintian >/dev/null; then
        lintian --fail-on error "$deb" || fail "lintian reports errors in the package"
    fi
    dpkg-deb --extract "$deb" "$work/root"
    usr="$work/root/usr"
    check_program_starts
}

case "$check" in
files)
    install_tree
    check_file_set "$(installed_files)"
    check_nothing_world_writable "$(cd "$work/root" && find . -exec ls -ld {} +)"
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
