# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# A clean Debian 12 root for the checks that try the project the way a fresh machine
# would: made once by mmdebstrap (minbase) from the Debian 12 suites apt is configured
# with, kept as a tarball in the user's cache, and unpacked anew for every check.
# Sourced by scripts/check-*.sh, which run as root.
#
#   clean_root_new DIR          unpack a fresh root into DIR (which must not exist yet)
#   clean_root_run DIR CMD...   run CMD inside it as root, with a fresh /proc, /dev,
#                               /dev/pts and /dev/shm; everything CMD started is killed
#                               and every mount made for it goes when CMD ends
#   clean_root_command DIR CMD...  the same command line, set in CLEAN_ROOT_COMMAND, for
#                               starting it in the background
#   clean_root_remove DIR       remove a root again; refuses while anything is mounted in it
#
# Of this shell's environment only OMP_NUM_THREADS (nproc honours it, so it caps parallel
# jobs) and DEB_BUILD_OPTIONS go in; CLEAN_ROOT_DISPLAY=:N sets DISPLAY inside, and
# CLEAN_ROOT_X11=1 makes this machine's X server sockets visible there.

CLEAN_ROOT_SUITE=bookworm
CLEAN_ROOT_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/tintwell"
# Where apt's configuration is read from (another directory only in the tests).
CLEAN_ROOT_APT="${CLEAN_ROOT_APT:-/etc/apt}"

clean_root_fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

# "URI SUITE COMPONENT..." for every Debian 12 suite that apt on this machine reads, in
# apt's order, as apt itself reads its configuration (either format, disabled entries and
# source-only ones left out).
clean_root_archives() {
    # shellcheck disable=SC2016 # apt's own format fields
    apt-get indextargets --no-release-info -o Dir::Etc="$CLEAN_ROOT_APT" \
        -o Dir::Etc::sourcelist=sources.list -o Dir::Etc::sourceparts=sources.list.d \
        --format '$(TARGET_OF) $(IDENTIFIER) $(REPO_URI) $(RELEASE) $(COMPONENT)' |
        awk -v suite="$CLEAN_ROOT_SUITE" '
            $1 == "deb" && $2 == "Packages" && ($4 == suite || index($4, suite "-") == 1) {
                uri = $3
                sub(/\/$/, "", uri)
                key = uri " " $4
                if (!(key in components)) {
                    order[++n] = key
                    components[key] = ""
                }
                if (index(" " components[key] " ", " " $5 " ") == 0)
                    components[key] = components[key] (components[key] == "" ? "" : " ") $5
            }
            END { for (i = 1; i <= n; i++) print order[i], components[order[i]] }'
}

# The archive of the main Debian 12 suite, which the others go with; stops in one line
# where apt reads none.
clean_root_archive() {
    local archive
    archive="$(clean_root_archives | awk -v suite="$CLEAN_ROOT_SUITE" '$2 == suite { print $1; exit }')"
    [[ -n "$archive" ]] ||
        clean_root_fail "apt is configured with no Debian 12 ($CLEAN_ROOT_SUITE) archive (see $CLEAN_ROOT_APT/sources.list and $CLEAN_ROOT_APT/sources.list.d/)"
    echo "$archive"
}

# The suites as one-line apt sources, the form mmdebstrap and the root's apt both read.
clean_root_sources() {
    clean_root_archive >/dev/null || exit 1
    clean_root_archives | sed 's/^/deb /'
}

# Path of the base tarball for this suite, architecture and these sources, made if
# missing or a week old. It is written under another name and renamed when complete, so
# an interrupted run never leaves a tarball that looks finished.
clean_root_base() {
    local sources arch key tarball
    sources="$(clean_root_sources)" || exit 1
    arch="$(dpkg --print-architecture)"
    key="$(printf '%s' "$sources" | sha256sum | cut -c1-12)"
    tarball="$CLEAN_ROOT_CACHE/root-$CLEAN_ROOT_SUITE-$arch-minbase-$key.tar"
    mkdir -p "$CLEAN_ROOT_CACHE"
    (
        # One maker at a time; a second check waits and then takes the finished one.
        flock 9
        if [[ -f "$tarball" && -n "$(find "$tarball" -mtime -7)" ]]; then
            exit 0
        fi
        local staging proxy options=()
        staging="$(mktemp -d "$CLEAN_ROOT_CACHE/making.XXXXXX")"
        trap 'rm -rf --one-file-system "$staging"' EXIT
        proxy="$(apt-config dump --format '%v%n' Acquire::http::Proxy 2>/dev/null || true)"
        [[ -z "$proxy" ]] || options+=(--aptopt="Acquire::http::Proxy \"$proxy\"")
        echo "mmdebstrap --variant=minbase $CLEAN_ROOT_SUITE (cached in $CLEAN_ROOT_CACHE)" >&2
        mapfile -t source_lines <<<"$sources"
        if ! mmdebstrap --variant=minbase --mode=root --arch="$arch" --format=tar \
            "${options[@]}" "$CLEAN_ROOT_SUITE" "$staging/root.tar" "${source_lines[@]}" \
            >"$staging/mmdebstrap.log" 2>&1; then
            tail -n 20 "$staging/mmdebstrap.log" >&2
            clean_root_fail "mmdebstrap failed"
        fi
        mv -f "$staging/root.tar" "$tarball"
    ) 9>"$tarball.lock" || exit 1
    echo "$tarball"
}

clean_root_new() {
    local root="$1" tarball
    tarball="$(clean_root_base)" || exit 1
    mkdir "$root"
    tar --numeric-owner -C "$root" -xpf "$tarball"
    # apt inside reads the same Debian 12 suites (updates, security) as this machine.
    clean_root_sources >"$root/etc/apt/sources.list"
    rm -f "$root"/etc/apt/sources.list.d/*
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
    # The certificates this machine trusts, for Node.js's own TLS (the test oracle's npm): a
    # machine whose network passes TLS through its own authority has it in its bundle.
    if [[ -r /etc/ssl/certs/ca-certificates.crt ]]; then
        mkdir -p "$root/etc/ssl/machine"
        cp -L /etc/ssl/certs/ca-certificates.crt "$root/etc/ssl/machine/ca-certificates.crt"
    fi
    local proxy
    proxy="$(apt-config dump --format '%v%n' Acquire::http::Proxy 2>/dev/null || true)"
    if [[ -n "$proxy" ]]; then
        echo "Acquire::http::Proxy \"$proxy\";" >"$root/etc/apt/apt.conf.d/01proxy"
    fi
}

# The command line that runs CMD in the root, in CLEAN_ROOT_COMMAND: in a mount and
# process namespace of its own, so that when CMD ends, or the check is interrupted (the
# namespace's first process is killed with unshare), the kernel ends every process CMD
# left and drops every mount made for it. Start it in the background to get its pid.
clean_root_command() {
    local root="$1"
    shift
    local pass=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
        LANG=C.UTF-8 TERM="${TERM:-dumb}")
    [[ -z "${OMP_NUM_THREADS:-}" ]] || pass+=("OMP_NUM_THREADS=$OMP_NUM_THREADS")
    [[ -z "${DEB_BUILD_OPTIONS:-}" ]] || pass+=("DEB_BUILD_OPTIONS=$DEB_BUILD_OPTIONS")
    [[ -z "${CLEAN_ROOT_DISPLAY:-}" ]] || pass+=("DISPLAY=$CLEAN_ROOT_DISPLAY")
    [[ ! -r "$root/etc/ssl/machine/ca-certificates.crt" ]] ||
        pass+=("NODE_EXTRA_CA_CERTS=/etc/ssl/machine/ca-certificates.crt")
    # shellcheck disable=SC2016 # expanded by the shell inside the namespace
    CLEAN_ROOT_COMMAND=(unshare --mount --pid --fork --kill-child --propagation private --
        /bin/bash -euo pipefail -c '
            root="$1"
            x11="$2"
            shift 2
            mount -t proc proc "$root/proc"
            mount -t sysfs -o ro sysfs "$root/sys"
            # A /dev of its own with the few devices programs expect, none of the host disks.
            mount -t tmpfs -o mode=755,nosuid dev "$root/dev"
            for node in null zero full random urandom tty; do
                touch "$root/dev/$node"
                mount --bind "/dev/$node" "$root/dev/$node"
            done
            mkdir "$root/dev/pts" "$root/dev/shm"
            mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts"
            ln -s pts/ptmx "$root/dev/ptmx"
            mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
            ln -s /proc/self/fd "$root/dev/fd"
            ln -s /proc/self/fd/0 "$root/dev/stdin"
            ln -s /proc/self/fd/1 "$root/dev/stdout"
            ln -s /proc/self/fd/2 "$root/dev/stderr"
            if [[ "$x11" == 1 ]]; then
                mkdir -p "$root/tmp/.X11-unix"
                mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
            fi
            status=0
            chroot "$root" /usr/bin/env -i "$@" || status=$?
            # Whatever the command left running goes before the mounts do.
            kill -KILL -1 2>/dev/null || true
            for mounted in tmp/.X11-unix dev sys proc; do
                if mountpoint -q "$root/$mounted"; then
                    umount -R "$root/$mounted" 2>/dev/null || umount -R -l "$root/$mounted"
                fi
            done
            exit "$status"
        ' clean-root "$root" "${CLEAN_ROOT_X11:-0}" "${pass[@]}" "$@")
}

clean_root_run() {
    clean_root_command "$@"
    "${CLEAN_ROOT_COMMAND[@]}"
}

# Pids of the processes whose root directory is $1.
clean_root_processes() {
    local root link
    root="$(realpath "$1")"
    for link in /proc/[0-9]*/root; do
        [[ "$(readlink "$link" 2>/dev/null)" == "$root" ]] && echo "${link//[^0-9]/}"
    done
    return 0
}

clean_root_remove() {
    local root="$1"
    [[ -d "$root" ]] || return 0
    # The kernel ends a namespace's processes asynchronously; wait for them to go.
    local deadline=$((SECONDS + 10)) pids
    while pids="$(clean_root_processes "$root")" && [[ -n "$pids" ]]; do
        if ((SECONDS >= deadline)); then
            # shellcheck disable=SC2086 # one pid a word
            kill -KILL $pids 2>/dev/null || true
            sleep 0.5
            break
        fi
        sleep 0.1
    done
    if awk -v root="$(realpath "$root")" 'index($5, root) == 1 { found = 1 } END { exit !found }' \
        /proc/self/mountinfo; then
        echo "$(basename "$0"): still mounted under $root; left in place" >&2
        return 1
    fi
    rm -rf --one-file-system "$root"
}
