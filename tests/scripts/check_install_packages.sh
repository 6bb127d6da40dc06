#!/usr/bin/env bash
# The package step of the set-up, for a user who is not root. Where the user cannot install (no
# sudo; a sudo that refuses; a sudo that needs a password with no terminal to type it in) it says
# why in plain words and prints one line that an administrator can paste as root; with a sudo that
# works, apt-get runs with the non-interactive front end. sudo and apt-get are stand-ins; the user
# is "nobody". Needs root (to become another user); skipped otherwise.
set -uo pipefail
[ "$(id -u)" -eq 0 ] || { echo "needs root, to run the set-up as another user"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/suzukumo-packages.XXXXXX")
trap 'rm -rf "$work"' EXIT
chmod 1777 "$work"
# A copy that nobody can read: the checkout may be in a folder only root may enter (/root).
script=$work/install-packages
cp "$(cd "$(dirname "$0")/../.." && pwd)/scripts/install-packages" "$script" && chmod 755 "$script"
one=suzukumo-no-such-package
two="suzukumo-no-such-package suzukumo-no-such-package-2"
failures=0
fail() {
  echo "FAILED: $1" >&2
  failures=$((failures + 1))
}

# A folder of the commands the step uses, so that PATH can leave sudo out.
tools=$work/tools
mkdir -p "$tools"
for name in bash dpkg-query awk grep id tail env cat mkdir dirname true tr; do
  ln -s "$(type -P "$name")" "$tools/$name"
done

# Stand-ins. apt-get notes its calls; each sudo notes "-v" when asked to prompt for a password.
standin() {
  mkdir -p "$work/$1"
  printf '#!/bin/bash\n%s\n' "$3" > "$work/$1/$2"
  chmod 755 "$work/$1/$2"
}
standin apt apt-get "echo \"\$DEBIAN_FRONTEND \$*\" >> $work/apt-calls"
standin refusing sudo "[ \"\$1\" = -v ] && echo asked >> $work/sudo-prompts
[ \"\$1\" = -n ] && { echo 'sudo: a password is required' >&2; exit 1; }
echo 'Sorry, user nobody may not run sudo on this host.' >&2; exit 1"
standin working sudo "[ \"\$1\" = -v ] && exit 0
[ \"\$1\" = -n ] && shift
exec \"\$@\""
for folder in refusing working; do ln -s "$work/apt/apt-get" "$work/$folder/apt-get"; done
touch "$work/apt-calls" "$work/sudo-prompts" && chmod 666 "$work/apt-calls" "$work/sudo-prompts"

# Runs the step as nobody with PATH $1 and the packages $2, in a session of its own: without a
# terminal, or with one (a pseudo-terminal) when $3 is "terminal". Its output lands in $work/out.
as_nobody() {
  local run=(setpriv --reuid=nobody --regid=nogroup --clear-groups env -i PATH="$1"
             SUZUKUMO_SETUP_LOG="$work/setup.log" HOME="$work" bash "$script" $2)
  if [ "${3:-}" = terminal ]; then
    local quoted
    printf -v quoted '%q ' "${run[@]}"
    script -qec "$quoted" /dev/null | tr -d '\r' > "$work/out"
  else
    setsid -w "${run[@]}" > "$work/out" 2>&1
  fi
}

# Each way of not being able to install: PATH, packages, terminal, the reason it must give.
cases=(
  "$tools|$one||1 package is missing, and installing it needs root, but sudo is not installed."
  "$tools|$two||2 packages are missing, and installing them needs root, but sudo is not installed."
  "$work/refusing:$tools|$one|terminal|1 package is missing, and sudo did not let this user install it."
  "$work/refusing:$tools|$two|terminal|2 packages are missing, and sudo did not let this user install them."
  "$work/refusing:$tools|$one||1 package is missing, and sudo needs this user's password, but there is no terminal to type it in."
)
for entry in "${cases[@]}"; do
  IFS='|' read -r path packages terminal reason <<<"$entry"
  : > "$work/apt-calls"
  : > "$work/sudo-prompts"
  as_nobody "$path" "$packages" "$terminal"
  [ $? -ne 0 ] || fail "'$reason': the step succeeded"
  grep -qxF "setup: $reason" "$work/out" || fail "no plain reason '$reason' in: $(cat "$work/out")"
  # The advice is one line to paste into a root shell, which has no sudo here: it must install.
  advice=$(grep '^    ' "$work/out")
  [ "$advice" = "    apt-get update && apt-get install -y --no-install-recommends $packages" ] ||
    fail "'$reason': the line to run is '$advice'"
  env -i PATH="$work/apt:$tools" bash -c "$advice" || fail "'$reason': the line to run failed as root"
  [ "$(cat "$work/apt-calls")" = " update
 install -y --no-install-recommends $packages" ] || fail "'$reason': pasted as root it ran: $(cat "$work/apt-calls")"
done
# Without a terminal, sudo is not even asked to prompt for the password.
[ -s "$work/sudo-prompts" ] && fail "without a terminal sudo was asked for a password"
grep -q "^setup: run the command again in a terminal, or ask an administrator" "$work/out" ||
  fail "without a terminal the step does not say that a terminal would do: $(cat "$work/out")"

# A sudo that works: apt-get sees the non-interactive front end, and the step prints one line.
: > "$work/apt-calls"
as_nobody "$work/working:$tools" "$one"
grep -q "^noninteractive install -y -qq --no-install-recommends $one" "$work/apt-calls" ||
  fail "through sudo apt-get did not run non-interactively: $(cat "$work/apt-calls")"
[ "$(cat "$work/out")" = "setup: installing 1 package (log: $work/setup.log)" ] ||
  fail "installing did not print one line: $(cat "$work/out")"

[ $failures -eq 0 ] && echo "the package step says what to do without root"
exit $((failures > 0))
