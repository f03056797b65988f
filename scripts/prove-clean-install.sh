#!/usr/bin/env bash
# Checks that scripts/install-deps.sh names every package the build needs:
# makes a clean Debian 12 (bookworm) root with debootstrap, copies the source
# tree into it, and inside it (chroot) runs install-deps.sh and the build
# scripts/run.sh does (the program and the demo generator), then writes a
# small demo repository. Run it again whenever the dependencies change.
#
#   bash scripts/prove-clean-install.sh [--configure-only | --test] [--keep] [ROOT]
#
#   --configure-only  stop after the CMake configure
#   --test            build everything and run every test (scripts/test.sh)
#   --keep            leave the root in place afterwards (default: removed)
#   ROOT              where to make the root (default: a new folder in /var/tmp)
#
# Needs root and debootstrap. The Debian mirror is the one this machine's apt
# sources use for bookworm (or $MIRROR when set). JOBS sets the build's
# parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
src=$(pwd)

mode=build
keep=0
root=""
for a in "$@"; do
  case "$a" in
    --configure-only) mode=configure ;;
    --test) mode=test ;;
    --keep) keep=1 ;;
    -*) echo "unknown option: $a" >&2; exit 2 ;;
    *) root="$a" ;;
  esac
done

if [ "$(id -u)" -ne 0 ]; then
  echo "prove-clean-install: run as root (debootstrap and chroot need it)" >&2
  exit 2
fi
command -v debootstrap >/dev/null || { echo "prove-clean-install: debootstrap is not installed" >&2; exit 2; }

# The mirror serving bookworm in this machine's apt sources (one-line and
# deb822 formats).
find_mirror() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk '$1 == "deb" { uri = ""; for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/) { if (uri == "") uri = $i; else if ($i == "bookworm") { print uri; exit } else break } }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
         { uris = ""; suites = ""; enabled = 1
           for (i = 1; i <= NF; i++) {
             if ($i ~ /^URIs:/)    { uris = $i;   sub(/^URIs:[ \t]*/, "", uris) }
             if ($i ~ /^Suites:/)  { suites = " " $i " "; sub(/^ Suites:/, "", suites) }
             if ($i ~ /^Enabled:[ \t]*no/) enabled = 0
           }
           if (enabled && suites ~ /[ \t]bookworm[ \t]/) { split(uris, u, /[ \t]+/); print u[1]; exit } }' "$f"
  done
}
mirror="${MIRROR:-$(find_mirror | head -n 1)}"
if [ -z "$mirror" ]; then
  echo "prove-clean-install: no bookworm mirror in /etc/apt/sources*; set MIRROR" >&2
  exit 2
fi

if [ -z "$root" ]; then
  root=$(mktemp -d /var/tmp/sennavik-clean-root.XXXXXX)
elif [ -e "$root" ] && [ -n "$(ls -A "$root")" ]; then
  echo "prove-clean-install: $root is not empty" >&2
  exit 2
fi
mkdir -p "$root"
chmod 755 "$root"  # the root's "/": apt's own user must be able to enter it
root=$(cd "$root" && pwd)

# Unmounts what this script mounted; the root is removed only when nothing is
# mounted below it any more.
cleanup() {
  local m
  for m in proc dev/pts dev; do
    if mountpoint -q "$root/$m"; then umount "$root/$m" || true; fi
  done
  if [ "$keep" -eq 0 ]; then
    if findmnt -rn -o TARGET | grep -q "^$root/"; then
      echo "prove-clean-install: something is still mounted under $root; not removed" >&2
    else
      rm -rf --one-file-system "$root"
    fi
  else
    echo "prove-clean-install: the root is kept in $root"
  fi
}
trap cleanup EXIT

echo "== debootstrap bookworm into $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 || {
  tail -n 30 "$root.debootstrap.log" >&2
  echo "prove-clean-install: debootstrap failed (log: $root.debootstrap.log)" >&2
  exit 1
}
rm -f "$root.debootstrap.log"

mount -t proc proc "$root/proc"
if [ ! -c "$root/dev/null" ]; then
  mount --bind /dev "$root/dev"
fi
if [ -d "$root/dev/pts" ] && ! mountpoint -q "$root/dev/pts"; then
  mount -t devpts -o newinstance devpts "$root/dev/pts" 2>/dev/null || true
fi
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

echo "== copying the source tree"
mkdir -p "$root/src"
if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$src" ls-files -z --cached --others --exclude-standard \
    | tar -C "$src" --null --no-recursion --ignore-failed-read -T - -cf - | tar -xf - -C "$root/src"
else
  tar -C "$src" --exclude='./build*' -cf - . | tar -xf - -C "$root/src"
fi

case "$mode" in
  configure) steps='bash scripts/install-deps.sh && cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo' ;;
  build) steps='bash scripts/install-deps.sh && bash scripts/build.sh sennavik sennavik-demo && build/bin/sennavik-demo /tmp/proof.db --days 1' ;;
  test) steps='bash scripts/test.sh' ;;
esac

echo "== inside the clean root: $steps"
if chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
     HOME=/root LANG=C.UTF-8 JOBS="${JOBS:-$(nproc)}" bash -c "cd /src && $steps"; then
  echo "prove-clean-install: OK ($mode on a clean Debian 12 root)"
else
  echo "prove-clean-install: FAILED ($mode on a clean Debian 12 root)" >&2
  exit 1
fi
