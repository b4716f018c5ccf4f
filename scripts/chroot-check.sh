#!/usr/bin/env bash
# Checks that README's two commands work on a fresh Debian of the given release:
# makes a minimal system with debootstrap, clones this checkout's committed HEAD
# into it, and there runs ./run.sh in Xvfb until the window is up, then the
# stages asked for.
#   scripts/chroot-check.sh RELEASE [STAGE...]    (as root)
# RELEASE is a Debian code name (bookworm, trixie). STAGE is one of
#   run     ./run.sh in xvfb-run, stopped five seconds after the window opened
#   ctest   the test build and its ctest suite (what ./test.sh runs first)
#   test    the whole ./test.sh
# and defaults to "run test". The system is kept in $ZEMBREL_CHROOT_DIR
# (/var/tmp/zembrel-chroot/RELEASE by default) and reused; remove it for a
# fresh start. Each run clones HEAD afresh unless ZEMBREL_CHROOT_UPDATE=1. The mirror is the one this machine's apt uses, or
# $ZEMBREL_MIRROR.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
release=${1:?usage: scripts/chroot-check.sh RELEASE [run|ctest|test]...}
shift
stages=("$@")
[[ ${#stages[@]} -gt 0 ]] || stages=(run test)
[[ $(id -u) -eq 0 ]] || { echo "debootstrap and chroot need root." >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "Needs debootstrap (apt install debootstrap)." >&2; exit 1; }

. "$root/scripts/aptsources.sh"
mirror=${ZEMBREL_MIRROR:-$(apt_mirror)}
[[ -n "$mirror" ]] || { echo "No Debian mirror in apt's sources; set ZEMBREL_MIRROR." >&2; exit 1; }

dir=${ZEMBREL_CHROOT_DIR:-/var/tmp/zembrel-chroot/$release}
if [[ ! -x "$dir/usr/bin/apt-get" ]]; then
    echo "Making a $release system in $dir"
    mkdir -p "$dir"
    debootstrap --variant=minbase --include=git,ca-certificates "$release" "$dir" "$mirror" >/dev/null
fi
# apt inside uses the same mirror.
cat >"$dir/etc/apt/sources.list" <<EOF
deb $mirror $release main
deb $mirror $release-updates main
EOF

mounted=()
unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" || umount -l "${mounted[i]}"
    done
}
trap unmount_all EXIT
mount_in() { # TYPE SOURCE TARGET [OPTIONS]
    mkdir -p "$dir/$3"
    mountpoint -q "$dir/$3" && return
    mount -t "$1" ${4:+-o "$4"} "$2" "$dir/$3"
    mounted+=("$dir/$3")
}
mount_in proc proc proc
mount_in devpts devpts dev/pts newinstance,ptmxmode=0666
mount_in tmpfs shm dev/shm mode=1777
mount_in sysfs sys sys ro

# ZEMBREL_CHROOT_UPDATE=1 brings an earlier clone to HEAD and keeps its build.
if [[ "${ZEMBREL_CHROOT_UPDATE:-}" == 1 && -d "$dir/root/zembrel/.git" ]]; then
    git -C "$dir/root/zembrel" fetch -q "$root" HEAD
    git -C "$dir/root/zembrel" reset -q --hard FETCH_HEAD
else
    rm -rf "$dir/root/zembrel"
    git clone -q "$root" "$dir/root/zembrel"
fi
echo "Checking $(git -C "$root" rev-parse --short HEAD) on $release"

# CI=1 makes compiler warnings errors, as in the project's CI.
in_chroot() {
    chroot "$dir" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb CI=1 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c "cd /root/zembrel && $1"
}

for stage in "${stages[@]}"; do
    start=$SECONDS
    case $stage in
    run)
        # run.sh ends by exec'ing the program: once its own process is called
        # zembrel and still runs five seconds later, the window has come up.
        in_chroot 'scripts/deps.sh run && xvfb-run -a -n $((100 + RANDOM % 800)) bash -c "
            ./run.sh & pid=\$!
            while kill -0 \$pid 2>/dev/null && [[ \$(cat /proc/\$pid/comm) != zembrel ]]; do sleep 1; done
            sleep 5
            kill -0 \$pid 2>/dev/null || { wait \$pid; echo run.sh ended early; exit 1; }
            kill \$pid; wait \$pid || true
            echo the window ran"'
        ;;
    ctest)
        in_chroot 'scripts/deps.sh test && scripts/build.sh -DZEMBREL_BUILD_TESTS=ON -DZEMBREL_BUILD_BENCH=ON &&
            cd build && ctest --output-on-failure --timeout 600 --parallel "$(nproc)"'
        ;;
    test) in_chroot ./test.sh ;;
    *) echo "Unknown stage $stage" >&2; exit 1 ;;
    esac
    echo "$release: $stage passed in $((SECONDS - start)) s"
done
