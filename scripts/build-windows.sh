#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Cross-builds Tintwell for 64-bit Windows with Debian's MinGW-w64 and packs a portable
# zip into BUILD_DIR (default: build-windows/). Qt for Windows is not packaged in Debian:
# it is built once from Debian's own qt6-base source and kept in the user's cache.
# Extra arguments go to the program's CMake. JOBS (default: every core) caps the build,
# QT_JOBS (default: JOBS) the build of Qt. QT_ONLY=1 stops once Qt for Windows is there.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build-windows}"
jobs="${JOBS:-$(nproc)}"
qt_jobs="${QT_JOBS:-$jobs}"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/tintwell"
target=x86_64-w64-mingw32

fail() {
    echo "build-windows.sh: $*" >&2
    exit 1
}

"$here/install-deps.sh" packages-build.txt packages-windows.txt ||
    echo "build-windows.sh: not every package in scripts/packages-windows.txt could be installed" >&2

need() {
    command -v "$1" >/dev/null ||
        fail "$2 is missing ($1 not found): install it with 'apt-get install $3'"
}
need "$target-g++-posix" "MinGW-w64 for 64-bit Windows with POSIX threads" g++-mingw-w64-x86-64-posix
need wine "Wine" "wine64 wine"
[[ -x /usr/lib/wine/wine64 ]] || fail "Wine for 64-bit Windows is missing: install it with 'apt-get install wine64'"
need qtpaths6 "Qt for this machine (its tools build Qt for Windows)" qt6-base-dev-tools
need ninja "Ninja" ninja-build
need zip "zip" zip

# ---- Qt for Windows, from Debian's source of the Qt this machine has --------------------

# The host tools and the Windows libraries must be the same Qt.
qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null)" ||
    fail "Qt for this machine is missing: install it with 'apt-get install qt6-base-dev'"
host_cmake=/usr/lib/x86_64-linux-gnu/cmake

# Only what the program and its tests use: Core, Gui, Widgets, Test, the Windows platform
# plugin and the styles; no OpenGL, no Direct2D platform plugin (direct2d1_1) and none of
# the Gui and Widgets parts the program never shows (graphics view, PDF, the file, font and
# colour dialogs, date editors...). Direct2D itself stays: without it Qt 6.4's Gui leaves out
# the DirectWrite font database its Windows platform plugin asks for. What the Windows
# style plugin uses unguarded (item views, tab widgets, input dialogs) stays too. The
# Debian source has no wintab.h, so no tablet support. Third-party libraries are Qt's own.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DINPUT_opengl=no
    -DFEATURE_opengl=OFF
    -DFEATURE_direct2d1_1=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_network=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_freetype=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_ico=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_pdf=OFF
    -DFEATURE_movie=OFF
    -DFEATURE_textodfwriter=OFF
    -DFEATURE_textmarkdownreader=OFF
    -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_undocommand=OFF
    -DFEATURE_filesystemmodel=OFF
    -DFEATURE_graphicsview=OFF
    -DFEATURE_columnview=OFF
    -DFEATURE_datetimeedit=OFF
    -DFEATURE_filedialog=OFF
    -DFEATURE_fontdialog=OFF
    -DFEATURE_mdiarea=OFF
    -DFEATURE_calendarwidget=OFF
    -DFEATURE_colordialog=OFF
    -DFEATURE_errormessage=OFF
    -DFEATURE_progressdialog=OFF
    -DFEATURE_wizard=OFF
    -DFEATURE_toolbox=OFF
    -DFEATURE_splitter=OFF
    -DFEATURE_dial=OFF
    -DFEATURE_lcdnumber=OFF
    -DFEATURE_keysequenceedit=OFF
    -DFEATURE_commandlinkbutton=OFF
    -DFEATURE_textbrowser=OFF
    -DFEATURE_syntaxhighlighter=OFF
    -DFEATURE_splashscreen=OFF
    -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_libb2=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_zlib=OFF
)
# Qt 6.4 has no switches for two ways to build the same code in less time, so a hook sets
# them on Qt's targets once every target exists: HarfBuzz, written to build as one source
# too (its own harfbuzz.cc), in unity batches, in less than half the time; and the Windows
# platform and style plugins, which Qt gives no precompiled header as it does its modules,
# with one of the Windows and Qt Gui headers every file of theirs reads (a third of the
# time). Where a file of theirs defines WINVER or _WIN32_WINNT before its includes, it is to
# the values qt_windows.h, first in that header, gives them.
# shellcheck disable=SC2016 # CMake's own expressions
qt_hook='function(tintwell_qt_build)
    set_property(TARGET BundledHarfbuzz PROPERTY UNITY_BUILD ON)
    foreach(plugin QWindowsIntegrationPlugin QWindowsVistaStylePlugin)
        target_precompile_headers(${plugin} PRIVATE
            "$<$<COMPILE_LANGUAGE:CXX>:<QtCore/qt_windows.h$<ANGLE-R>>"
            "$<$<COMPILE_LANGUAGE:CXX>:<QtGui/QtGui$<ANGLE-R>>")
    endforeach()
endfunction()
cmake_language(DEFER CALL tintwell_qt_build)'
toolchain_source="$root/cmake/mingw-w64-x86_64.cmake"
compiler="$("$target-g++-posix" --version | head -n1)"
key="$({
    printf '%s\n' "$qt_version" "$compiler" "${qt_options[@]}" "$qt_hook"
    cat "$toolchain_source"
} | sha256sum | cut -c1-12)"
qt_prefix="$cache/qt-${qt_version}-windows-x64-$key"
# Qt keeps the toolchain's path, so the toolchain lives beside it, not in this checkout.
toolchain="$cache/toolchain-$key.cmake"

qt_is_complete() {
    [[ "$(cat "$qt_prefix/.tintwell-complete" 2>/dev/null)" == "$key" ]]
}

# A deb-src entry for every deb entry apt already has, in a private apt configuration in
# a temporary folder: the machine's own apt setup stays as it is (no source indexes
# fetched on every later 'apt-get update'), and nothing naming the archive is kept.
write_source_entries() {
    local out="$1/sources.list.d"
    mkdir -p "$out"
    # Every binary suite apt reads, as apt itself reads its configuration, once per
    # archive and suite with all its components.
    # shellcheck disable=SC2016 # apt's own format fields
    apt-get indextargets --no-release-info \
        --format '$(TARGET_OF) $(IDENTIFIER) $(REPO_URI) $(RELEASE) $(COMPONENT)' |
        awk '$1 == "deb" && $2 == "Packages" {
                key = $3 " " $4
                if (!(key in components)) {
                    order[++n] = key
                    components[key] = ""
                }
                if (index(" " components[key] " ", " " $5 " ") == 0)
                    components[key] = components[key] " " $5
            }
            END { for (i = 1; i <= n; i++) print "deb-src", order[i] components[order[i]] }' \
        >"$out/deb-src.list"
    [[ -s "$out/deb-src.list" ]]
}

fetch_qt_source() {
    local work="$1" apt_dir="$1/apt"
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    write_source_entries "$apt_dir" ||
        fail "apt has no Debian archive configured to fetch Qt's source from: add a 'deb' entry to /etc/apt/sources.list.d/debian.sources"
    : >"$apt_dir/sources.list"
    local apt_options=(
        -o "Dir::Etc::sourcelist=$apt_dir/sources.list"
        -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
        -o "Dir::State::Lists=$apt_dir/lists"
        -o "Dir::Cache=$apt_dir/cache"
        -o "APT::Sandbox::User=$(id -un)"
    )
    echo "Fetching Debian's qt6-base $qt_version source"
    apt-get "${apt_options[@]}" update -q >"$work/apt-update.log" 2>&1 ||
        { tail -n 5 "$work/apt-update.log"; fail "apt could not read the source indexes"; }
    (cd "$work" && apt-get "${apt_options[@]}" source -q --only-source "qt6-base=$qt_version") \
        >"$work/apt-source.log" 2>&1 ||
        { tail -n 5 "$work/apt-source.log"; fail "apt could not fetch the source of qt6-base $qt_version"; }
}

# Configure, build and install into a temporary tree; only a finished, marked build is
# moved into place, in one rename, so an interrupted build is never taken for a cache.
build_qt() {
    local work
    mkdir -p "$cache"
    work="$(mktemp -d "$cache/qt-build.XXXXXX")"
    # shellcheck disable=SC2064 # the folder is known now
    trap "rm -rf '$work'" EXIT
    fetch_qt_source "$work"
    local source
    source="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)"
    [[ -n "$source" ]] || fail "apt fetched no qt6-base source tree"

    if [[ ! -f "$toolchain" ]]; then
        cp "$toolchain_source" "$toolchain.tmp.$$"
        mv -f "$toolchain.tmp.$$" "$toolchain"
    fi

    echo "$qt_hook" >"$work/qtbase-hook.cmake"
    local TIMEFORMAT='%R %U %S' configure_times build_times
    echo "Configuring Qt $qt_version for Windows (log: $work/configure.log)"
    if ! { time cmake -S "$source" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
        -DCMAKE_PROJECT_QtBase_INCLUDE="$work/qtbase-hook.cmake" \
        "${qt_options[@]}" >"$work/configure.log" 2>&1; } 2>"$work/configure.time"; then
        tail -n 30 "$work/configure.log"
        fail "configuring Qt for Windows failed"
    fi
    configure_times="$(tail -n1 "$work/configure.time")"
    echo "Building Qt for Windows with $qt_jobs jobs (log: $work/build.log)"
    if ! { time cmake --build "$work/build" --parallel "$qt_jobs" >"$work/build.log" 2>&1; } \
        2>"$work/build.time"; then
        grep -m 1 -A 20 '^FAILED:' "$work/build.log" | grep -v '^ *[:&]' || tail -n 30 "$work/build.log"
        fail "building Qt for Windows failed"
    fi
    build_times="$(tail -n1 "$work/build.time")"
    DESTDIR="$work/stage" cmake --install "$work/build" >"$work/install.log" 2>&1 ||
        { tail -n 20 "$work/install.log"; fail "installing Qt for Windows failed"; }

    local staged="$work/stage$qt_prefix"
    # What the zip must carry beside Qt's DLLs: its licences and where its source is.
    mkdir -p "$staged/share/tintwell-licences"
    cp "$source/LICENSES/LGPL-3.0-only.txt" "$source/LICENSES/GPL-3.0-only.txt" \
        "$staged/share/tintwell-licences/"
    cp "$source/debian/copyright" "$staged/share/tintwell-licences/qt6-base-copyright.txt"
    {
        echo "Qt $(sed -n 's/^\([0-9.]*\).*/\1/p' <<<"$qt_version") for Windows, built from Debian's source package"
        echo "qt6-base, version $qt_version (Debian 12 \"bookworm\")."
        echo
        echo "Get exactly that source with:  apt-get source qt6-base=$qt_version"
        echo "(it is Qt's own qtbase source, with Debian's patches in debian/patches)."
        echo "Qt's upstream source: https://code.qt.io/cgit/qt/qtbase.git/ (tag v6.4.2)."
        echo
        echo "Cross-compiled with $compiler"
        echo "against Debian's Qt host tools, configured with:"
        printf '    %s\n' "${qt_options[@]}"
        echo "and HarfBuzz built in unity batches (CMake's UNITY_BUILD) and the Windows"
        echo "platform and style plugins with a precompiled header: the same code."
    } >"$staged/share/tintwell-licences/Qt-SOURCE.txt"

    local installed_mib
    installed_mib="$(du -sm "$staged" | cut -f1)"
    local c_wall b_wall b_user b_sys
    c_wall="${configure_times%% *}"
    read -r b_wall b_user b_sys <<<"$build_times"
    {
        echo "qt6-base $qt_version, options key $key, $qt_jobs jobs on $(nproc) cores"
        echo "configure: ${c_wall} s wall"
        echo "build: ${b_wall} s wall, $(awk -v u="$b_user" -v s="$b_sys" 'BEGIN { printf "%.1f", (u + s) / 60 }') CPU-minutes"
        echo "installed: ${installed_mib} MiB"
    } >"$staged/share/tintwell-licences/build-times.txt"
    cp "$staged/share/tintwell-licences/build-times.txt" "$cache/qt-build-times-$key.txt"
    # Where the time went, job by job, for the next one to cut.
    cp "$work/build/.ninja_log" "$cache/qt-build-ninja-log-$key.txt"
    cat "$staged/share/tintwell-licences/build-times.txt"

    echo "$key" >"$staged/.tintwell-complete"
    rm -rf "$qt_prefix"
    mv -T "$staged" "$qt_prefix"
    rm -rf "$work"
    trap - EXIT
}

mkdir -p "$cache"
exec {lock}>"$cache/qt-$key.lock"
flock "$lock"
if qt_is_complete; then
    echo "Qt for Windows: $qt_prefix (cached)"
else
    build_qt
fi
flock -u "$lock"
[[ "${QT_ONLY:-}" == 1 ]] && exit 0

# ---- The program ---------------------------------------------------------------------------

cmake_log="$build_dir/cmake-configure.log"
mkdir -p "$build_dir"
"$qt_prefix/bin/qt-cmake" -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@" >"$cmake_log" 2>&1 ||
    { tail -n 30 "$cmake_log"; fail "configuring Tintwell for Windows failed"; }
cmake --build "$build_dir" --parallel "$jobs"

# ---- The portable zip ----------------------------------------------------------------------

version_text="$(sed -n 's/^#define TINTWELL_VERSION_TEXT "\(.*\)"$/\1/p' \
    "$build_dir/generated/tintwell_version.h")"
name="tintwell-$version_text-windows-x64"
stage="$build_dir/package/$name"
rm -rf "$build_dir/package" "$build_dir/$name.zip"
mkdir -p "$stage/platforms" "$stage/styles"
cp "$build_dir/tintwell.exe" "$stage/"
cp "$qt_prefix/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"

# Every DLL the program and its plugins import that Qt or MinGW supplies; the rest are
# Windows' own.
find_dll() {
    local dll="$1" found
    found="$(find "$qt_prefix/bin" -maxdepth 1 -iname "$dll" | head -n1)"
    if [[ -z "$found" ]]; then
        found="$("$target-g++-posix" -print-file-name="$dll")"
        [[ "$found" == /* ]] || found=""
    fi
    [[ -n "$found" ]] && realpath "$found"
}
queue=("$stage/tintwell.exe" "$stage/platforms/qwindows.dll" "$stage/styles/qwindowsvistastyle.dll")
declare -A seen=()
while [[ ${#queue[@]} -gt 0 ]]; do
    file="${queue[0]}"
    queue=("${queue[@]:1}")
    while read -r dll; do
        [[ -n "${seen[${dll,,}]:-}" ]] && continue
        seen[${dll,,}]=1
        if path="$(find_dll "$dll")"; then
            cp "$path" "$stage/$dll"
            queue+=("$stage/$dll")
        fi
    done < <("$target-objdump" -p "$file" | awk '/DLL Name:/ { print $3 }')
done
find "$stage" \( -iname '*.dll' -o -iname '*.exe' \) -exec "$target-strip" --strip-unneeded {} +

licences="$stage/licences"
mkdir -p "$licences"
cp "$root/LICENSE" "$licences/Tintwell-LICENSE.txt"
cp "$qt_prefix/share/tintwell-licences/"{LGPL-3.0-only.txt,GPL-3.0-only.txt,qt6-base-copyright.txt,Qt-SOURCE.txt} \
    "$licences/"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$licences/MinGW-GCC-runtime-copyright.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$licences/MinGW-w64-winpthreads-copyright.txt"
# The About window's help line points here, Windows having no manual pages: the README and
# the user guide in one text beside the program.
cat "$root/README.md" "$root/docs/USING.md" >"$stage/README.txt"
# Windows' own editors want CR LF.
find "$stage" -name '*.txt' -exec sed -i 's/\r*$/\r/' {} +

(cd "$build_dir/package" && zip -q -r -X "../$name.zip" "$name")
echo "wrote $build_dir/$name.zip ($(du -k "$build_dir/$name.zip" | cut -f1) KiB)"
