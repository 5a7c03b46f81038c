# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The project's own files without build trees or anything else generated: what a release
# is made from. Shared by the tests that build or check one.

# Copies the source tree $1 into $2: in a git checkout the files git tracks or would take
# (never ignored ones), elsewhere every file except what .gitignore names.
copy_source() {
    local from="$1" to="$2"
    mkdir -p "$to"
    if command -v git >/dev/null &&
        [[ "$(git -C "$from" rev-parse --show-toplevel 2>/dev/null)" == "$(realpath "$from")" ]]; then
        local file
        git -C "$from" ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' file; do
                # A file deleted but not yet committed is still in the index.
                [[ -e "$from/$file" ]] && printf '%s\0' "$file"
            done | (cd "$from" && xargs -0 -r cp -a --parents -t "$to" --)
    else
        # .gitignore's own patterns, anchored ones ("/build*/") at the top of the tree.
        local excludes=(--exclude=./.git) pattern
        while read -r pattern; do
            [[ -z "$pattern" || "$pattern" == \#* ]] && continue
            pattern="${pattern%/}"
            if [[ "$pattern" == /* ]]; then
                excludes+=("--exclude=.$pattern")
            else
                excludes+=("--exclude=$pattern")
            fi
        done <"$from/.gitignore"
        tar -C "$from" "${excludes[@]}" -cf - . | tar -C "$to" -xf -
    fi
}
