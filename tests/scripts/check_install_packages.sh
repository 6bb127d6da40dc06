#!/usr/bin/env bash
# The package step of the set-up, for a user who is not root: without sudo, and with a sudo that
# refuses, it says in plain words what an administrator should run; with a sudo that works, apt-get
# runs with the non-interactive front end. sudo and apt-get are stand-ins; the user is "nobody".
# Needs root (to become another user); skipped otherwise.
set -uo pipefail
[ "$(id -u)" -eq 0 ] || exit 77
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/install-packages
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 1777 "$work"
missing=suzukumo-no-such-package
failures=0
fail() {
  echo "FAILED: $1" >&2
  failures=$((failures + 1))
}

# A folder of the commands the step uses, so that PATH can leave sudo out.
tools=$work/tools
mkdir -p "$tools"
for name in bash dpkg-query awk grep id tail env cat mkdir dirname; do ln -s "$(command -v "$name")" "$tools/$name"; done

as_nobody() {
  setpriv --reuid=nobody --regid=nogroup --clear-groups env -i PATH="$1" SUZUKUMO_SETUP_LOG="$work/setup.log" \
    HOME="$work" bash "$script" "$missing" > "$work/out" 2> "$work/err"
}

# No sudo at all.
as_nobody "$tools"
[ $? -ne 0 ] || fail "without sudo the step succeeded"
grep -q "needs root (sudo is not installed)" "$work/err" || fail "without sudo: no plain reason: $(cat "$work/err")"
grep -qF "apt-get install -y --no-install-recommends $missing" "$work/err" || fail "without sudo: no command to run"

# A sudo that refuses this user.
refusing=$work/refusing
mkdir -p "$refusing"
printf '#!/bin/bash\necho "nobody is not in the sudoers file." >&2\nexit 1\n' > "$refusing/sudo"
chmod 755 "$refusing/sudo"
as_nobody "$refusing:$tools"
[ $? -ne 0 ] || fail "with a refusing sudo the step succeeded"
grep -q "sudo did not let this user install them" "$work/err" || fail "refusing sudo: no plain reason: $(cat "$work/err")"
grep -qF "sudo apt-get update && sudo apt-get install -y --no-install-recommends $missing" "$work/err" ||
  fail "refusing sudo: no command to run"

# A sudo that works: apt-get sees the non-interactive front end.
working=$work/working
mkdir -p "$working"
printf '#!/bin/bash\n[ "$1" = -v ] && exit 0\nexec "$@"\n' > "$working/sudo"
printf '#!/bin/bash\necho "$DEBIAN_FRONTEND $*" >> %s/apt-calls\n' "$work" > "$working/apt-get"
chmod 755 "$working/sudo" "$working/apt-get"
touch "$work/apt-calls" && chmod 666 "$work/apt-calls"
as_nobody "$working:$tools"
grep -q "^noninteractive install -y -qq --no-install-recommends $missing" "$work/apt-calls" ||
  fail "through sudo apt-get did not run non-interactively: $(cat "$work/apt-calls")"
[ "$(wc -l < "$work/out")" -eq 1 ] || fail "installing did not print one line: $(cat "$work/out")"

[ $failures -eq 0 ] && echo "the package step says what to do without root"
exit $((failures > 0))
