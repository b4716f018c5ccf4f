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
. "$root/scripts/debian-system.sh"
dir=${ZEMBREL_CHROOT_DIR:-/var/tmp/zembrel-chroot/$release}
debian_system "$release" "$dir"

# ZEMBREL_CHROOT_UPDATE=1 brings an earlier clone to HEAD and keeps its build.
if [[ "${ZEMBREL_CHROOT_UPDATE:-}" == 1 && -d "$dir/root/zembrel/.git" ]]; then
    git -C "$dir/root/zembrel" fetch -q "$root" HEAD
    git -C "$dir/root/zembrel" reset -q --hard FETCH_HEAD
else
    rm -rf "$dir/root/zembrel"
    git clone -q "$root" "$dir/root/zembrel"
fi
echo "Checking $(git -C "$root" rev-parse --short HEAD) on $release"

in_chroot() { in_debian_system /root/zembrel "$1"; }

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
