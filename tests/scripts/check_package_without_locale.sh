#!/usr/bin/env bash
# Packs the Debian package from the build folder with no locale set at all (env -i, as on a freshly
# installed system, in a container or under cron) and checks that every file of the data pack is in
# it under its own name, 1_道.png among them.
#   check_package_without_locale.sh SOURCE_FOLDER BUILD_FOLDER
set -uo pipefail
source=$1
build=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/suzukumo-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# The libraries the program needs are worked out by dpkg-shlibdeps (dpkg-dev), which scripts/package
# installs for itself; the suite does not need it for what it checks here.
if ! env -i PATH="$PATH" bash "$source/scripts/pack-deb" "$build" "$scratch" \
     -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF > "$scratch/pack.log" 2>&1; then
  cat "$scratch/pack.log" >&2
  echo "FAILED: packing without a locale" >&2
  exit 1
fi
package=("$scratch"/suzukumo_*.deb)
[ -f "${package[0]}" ] || { echo "FAILED: no package in $scratch" >&2; exit 1; }

data=$(sed -n 's/^SUZUKUMO_PACK_DATA:PATH=//p' "$build/CMakeCache.txt")
(cd "$data" && find dat -type f | LC_ALL=C sort) > "$scratch/expected"
dpkg-deb --fsys-tarfile "${package[0]}" | tar -t --quoting-style=literal |
  sed -n 's|^\./usr/share/suzukumo/dat/|dat/|p' | grep -v '/$' | LC_ALL=C sort > "$scratch/packed"
if ! cmp -s "$scratch/expected" "$scratch/packed"; then
  echo "FAILED: the package does not hold the data pack as it is:" >&2
  diff "$scratch/expected" "$scratch/packed" | head -n 20 >&2
  exit 1
fi
echo "the package holds all $(wc -l < "$scratch/expected") files of the data pack"
