#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# The program file's own resources, read back with icoutils as Windows' shell reads them:
# a group icon holding the 32 x 32 16-colour stripe image, and the version data.
# Usage: resources.sh tintwell.exe
set -euo pipefail
source "$(dirname "$0")/../checks.sh"

exe="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# ---- Icon ----
check "the program file has a group icon" grep -q -- '--type=14 ' <(wrestool -l "$exe")
wrestool -x --type=14 -o "$tmp/group.ico" "$exe"
check_equal "the group icon holds one image: 32 x 32, 4 bits a pixel over 16 colours" \
    "--icon --index=1 --width=32 --height=32 --bit-depth=4 --palette-size=16" \
    "$(icotool -l "$tmp/group.ico")"
icotool -x -o "$tmp/icon.png" "$tmp/group.ico"

# Every pixel against the stripe rule: d = x + y picks the colour, all fully opaque.
mismatches="$(convert "$tmp/icon.png" -depth 8 txt:- | awk -F'[,: ]+' '
    /^#/ { next }
    {
        x = $1; y = $2; d = x + y
        if (d < 16) want = "#00FFFFFF"          # cyan
        else if (d <= 20) want = "#0000FFFF"    # blue
        else if (d <= 25) want = "#00FF00FF"    # green
        else if (d <= 30) want = "#FFFF00FF"    # yellow
        else if (d <= 35) want = "#FF0000FF"    # red
        else if (d <= 40) want = "#0000FFFF"    # blue
        else if (d <= 45) want = "#FF00FFFF"    # magenta
        else want = "#00FFFFFF"                 # cyan
        seen++
        for (i = 3; i <= NF; i++) if ($i ~ /^#[0-9A-F]+$/) got = $i
        if (length(got) == 7) got = got "FF"
        if (got != want) { bad++; if (bad <= 5) printf "%d,%d is %s, not %s; ", x, y, got, want }
    }
    END { if (seen != 1024) printf "%d pixels, not 1024", seen }')"
check_equal "every icon pixel follows the stripe rule" "" "$mismatches"

# ---- Version ----
wrestool -x --raw --type=16 -o "$tmp/version.bin" "$exe"
# VS_FIXEDFILEINFO: signature FEEF04BD, structure version, then file and product version
# as two 32-bit halves each, little-endian: 2.0.0.0 is 0x00020000 0x00000000.
fixed="$(od -An -tx1 -v "$tmp/version.bin" | tr -s ' \n' ' ' |
    grep -o 'bd 04 ef fe \([0-9a-f][0-9a-f] \)\{20\}' | cut -d' ' -f9-24 || true)"
check_equal "FILEVERSION and PRODUCTVERSION are 2.0.0.0" \
    "00 00 02 00 00 00 00 00 00 00 02 00 00 00 00 00" "$fixed"

# The string table: each name followed by its value, as UTF-16 strings.
strings -el "$tmp/version.bin" >"$tmp/strings.txt"
value_of() { awk -v key="$1" 'found { print; exit } $0 == key { found = 1 }' "$tmp/strings.txt"; }
check_equal "FileVersion text" "2.00" "$(value_of FileVersion)"
check_equal "ProductVersion text" "2.00" "$(value_of ProductVersion)"
check_equal "ProductName" "Tintwell" "$(value_of ProductName)"
check_equal "FileDescription" "Tintwell HTML Color Generator" "$(value_of FileDescription)"
check_equal "OriginalFilename" "tintwell.exe" "$(value_of OriginalFilename)"

finish_checks
