# shellcheck shell=bash
# A minimal Debian system of another release in a folder, to build or test in (sourced, not
# run; it defines functions and needs root):
#   . scripts/debian-system.sh
#   debian_system RELEASE DIR   makes it with debootstrap unless DIR holds one, points its apt
#                               at the mirror this machine's apt uses (or $ZEMBREL_MIRROR),
#                               and mounts /proc, /dev/pts, /dev/shm and /sys in it until the
#                               calling script ends
#   debian_system_bind PATH     shows this machine's folder PATH at the same path inside
#   in_debian_system DIR CMD    runs the shell command CMD in the folder DIR inside, with a
#                               clean environment (CI=1 makes compiler warnings errors)

. "$(dirname "${BASH_SOURCE[0]}")/aptsources.sh"

debian_system_mounted=()
debian_system_unmount() {
    local i
    for ((i = ${#debian_system_mounted[@]} - 1; i >= 0; i--)); do
        umount "${debian_system_mounted[i]}" || umount -l "${debian_system_mounted[i]}"
    done
    debian_system_mounted=()
}

debian_system_mount() { # TYPE SOURCE TARGET [OPTIONS]
    mkdir -p "$debian_system_dir/$3"
    mountpoint -q "$debian_system_dir/$3" && return
    mount -t "$1" ${4:+-o "$4"} "$2" "$debian_system_dir/$3"
    debian_system_mounted+=("$debian_system_dir/$3")
}

debian_system() {
    local release=$1 mirror
    debian_system_dir=$2
    [[ $(id -u) -eq 0 ]] || { echo "debootstrap and chroot need root." >&2; return 1; }
    command -v debootstrap >/dev/null || { echo "Needs debootstrap (apt install debootstrap)." >&2; return 1; }
    mirror=${ZEMBREL_MIRROR:-$(apt_mirror)}
    [[ -n $mirror ]] || { echo "No Debian mirror in apt's sources; set ZEMBREL_MIRROR." >&2; return 1; }
    if [[ ! -x $debian_system_dir/usr/bin/apt-get ]]; then
        echo "Making a $release system in $debian_system_dir" >&2
        mkdir -p "$debian_system_dir"
        debootstrap --variant=minbase --include=git,ca-certificates "$release" "$debian_system_dir" "$mirror" >/dev/null
    fi
    cat >"$debian_system_dir/etc/apt/sources.list" <<EOF
deb $mirror $release main
deb $mirror $release-updates main
EOF
    trap debian_system_unmount EXIT
    debian_system_mount proc proc proc
    debian_system_mount devpts devpts dev/pts newinstance,ptmxmode=0666
    debian_system_mount tmpfs shm dev/shm mode=1777
    debian_system_mount sysfs sys sys ro
}

debian_system_bind() {
    mkdir -p "$debian_system_dir/$1"
    mountpoint -q "$debian_system_dir/$1" && return
    mount --bind "$1" "$debian_system_dir/$1"
    debian_system_mounted+=("$debian_system_dir/$1")
}

in_debian_system() {
    local dir=$1 command=$2
    chroot "$debian_system_dir" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb CI=1 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c "cd $(printf %q "$dir") && $command"
}
