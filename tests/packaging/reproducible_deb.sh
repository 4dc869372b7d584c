#!/usr/bin/env bash
# packaging/reproducible-deb gives the same bytes from the same files however their times, the
# order they were made in and the packer's umask differ, and counts a link as a link in
# Installed-Size (a 600 KiB file and a link to it: 601 KiB, not 1200).
# Usage: reproducible_deb.sh path/to/packaging/reproducible-deb
set -euo pipefail
tool=${1:?usage: reproducible_deb.sh path/to/reproducible-deb}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A package tree as CPack leaves it: build-time stamps, a wrong Installed-Size, made in the order
# given, under the umask given.
make_raw() { # folder order umask
  local root=$1/root
  (
    umask "$3"
    mkdir -p "$root/DEBIAN"
    printf 'Package: t\nVersion: 1\nArchitecture: all\nMaintainer: T <t@example.org>\nInstalled-Size: 1200\nDescription: t\n t\n' \
      >"$root/DEBIAN/control"
    for part in $2; do
      case $part in
        data) mkdir -p "$root/usr/share/t" && head -c 614400 /dev/zero >"$root/usr/share/t/data" ;;
        link) mkdir -p "$root/usr/lib/t" && ln -sf ../../share/t/data "$root/usr/lib/t/data" ;;
        doc) mkdir -p "$root/usr/share/doc/t" && echo doc >"$root/usr/share/doc/t/README" ;;
      esac
    done
    chmod 0755 "$root" "$root/DEBIAN"
    find "$root/usr" -type d -exec chmod 0755 {} +
    find "$root/usr" -type f -exec chmod 0644 {} +
    dpkg-deb --build "$root" "$1/raw.deb" >/dev/null
  )
}

mkdir "$work/a" "$work/b"
make_raw "$work/a" "data link doc" 022
sleep 1.1
make_raw "$work/b" "doc link data" 002
SOURCE_DATE_EPOCH=1700000000 "$tool" "$work/a/raw.deb" "$work/a/out.deb"
SOURCE_DATE_EPOCH=1700000000 "$tool" "$work/b/raw.deb" "$work/b/out.deb"

failures=0
if ! cmp "$work/a/out.deb" "$work/b/out.deb"; then
  echo "FAILED: the same files gave different packages"
  failures=$((failures + 1))
fi
size=$(dpkg-deb --field "$work/a/out.deb" Installed-Size)
# 600 KiB of data, 1 for the link, 1 for the README, and one each for the 7 folders.
if [ "$size" != 609 ]; then
  echo "FAILED: Installed-Size $size, expected 609 (the link counted once as a link)"
  failures=$((failures + 1))
fi
stamps=$(dpkg-deb --fsys-tarfile "$work/a/out.deb" | tar -tv --full-time | awk '{ print $2, $4, $5 }' | sort -u)
if [ "$stamps" != "root/root 2023-11-14 22:13:20" ]; then
  echo "FAILED: owners and times not normalised:"
  echo "$stamps"
  failures=$((failures + 1))
fi
((failures)) || echo "ok: same bytes, Installed-Size $size, owner root/root and one time"
exit $((failures > 0))
