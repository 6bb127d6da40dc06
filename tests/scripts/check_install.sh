#!/usr/bin/env bash
# Installs the built game into a scratch folder (DESTDIR) and checks the install tree: the installed
# program, started from unrelated folders, finds its data pack by itself and keeps its save and
# settings in the user's data folder; a game folder and --data keep them in the working directory;
# the menu entry, the metadata, the icons and the manual page are in place and valid.
#   check_install.sh BUILD_FOLDER
set -uo pipefail
build=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/suzukumo-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" > /dev/null || { echo "$tool is missing (scripts/setup --all installs it)" >&2; exit 1; }
done

# The prefix the tree is installed for is never where it runs: the program must find its data from
# its own folder.
prefix=/opt/suzukumo-check
if ! DESTDIR="$scratch/root" cmake --install "$build" --prefix "$prefix" > "$scratch/install.log" 2>&1; then
  cat "$scratch/install.log" >&2
  exit 1
fi
tree=$scratch/root$prefix
program=$tree/bin/suzukumo
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
printf '20 400 300 0 0\n' > "$scratch/log.txt"

# Runs the installed program in a window (drawn off screen) in folder $1 with the environment that
# follows (VAR=VALUE ..., then -- and extra options); its messages go to $scratch/err. A window, as
# a player starts it: a headless run outside a game folder keeps its save in a temporary folder.
run() {
  local folder=$1
  shift
  local settings=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do settings+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  mkdir -p "$folder"
  (cd "$folder" && env -u XDG_DATA_HOME SUZUKUMO_LOCK_FILE="$scratch/lock" "${settings[@]}" "$program" --window \
     --input "$scratch/log.txt" "$@" > "$scratch/out" 2> "$scratch/err")
}

# Checks that the last run found its data and left a fresh save and settings in $1, and nothing in
# the other folders named after it.
expect_files_in() {
  local where=$1 what=$2
  shift 2
  grep -q "lacks" "$scratch/err" && fail "$what: the installed data was not read: $(cat "$scratch/err")"
  [ "$(stat -c %s "$where/SaveData.dat" 2>/dev/null)" = 268 ] || fail "$what: no save in $where"
  [ -f "$where/config.dat" ] || fail "$what: no settings in $where"
  for elsewhere in "$@"; do
    [ -e "$elsewhere/SaveData.dat" ] && fail "$what: a save in $elsewhere too"
    [ -e "$elsewhere/config.dat" ] && fail "$what: settings in $elsewhere too"
  done
}

# Where the save goes: XDG_DATA_HOME (made on first start), else ~/.local/share; a relative
# XDG_DATA_HOME is not used.
home=$scratch/home
run "$scratch/elsewhere" HOME="$home" XDG_DATA_HOME="$scratch/xdg/data" || fail "XDG_DATA_HOME run: $(cat "$scratch/err")"
expect_files_in "$scratch/xdg/data/suzukumo" "XDG_DATA_HOME" "$scratch/elsewhere" "$home/.local/share/suzukumo"
[ "$(stat -c %a "$scratch/xdg/data/suzukumo")" = 700 ] || fail "the save folder is not private to the user"
run "$scratch/elsewhere" HOME="$home" || fail "HOME run: $(cat "$scratch/err")"
expect_files_in "$home/.local/share/suzukumo" "HOME" "$scratch/elsewhere"
rm -rf "$home"
run "$scratch/elsewhere" HOME="$home" XDG_DATA_HOME=relative/data || fail "relative XDG_DATA_HOME run: $(cat "$scratch/err")"
expect_files_in "$home/.local/share/suzukumo" "relative XDG_DATA_HOME" "$scratch/elsewhere" "$scratch/elsewhere/relative"

# A second start reads the save and the settings it left, and replaces neither as damaged.
before=$(cat "$home/.local/share/suzukumo/SaveData.dat" "$home/.local/share/suzukumo/config.dat" | md5sum)
run "$scratch/elsewhere" HOME="$home" || fail "second run: $(cat "$scratch/err")"
[ -s "$scratch/err" ] && fail "second run complained: $(cat "$scratch/err")"
[ "$(cat "$home/.local/share/suzukumo/SaveData.dat" "$home/.local/share/suzukumo/config.dat" | md5sum)" = "$before" ] ||
  fail "the second run changed the save or the settings"

# A save folder that cannot be made is said, and nothing is written elsewhere.
touch "$scratch/a-file"
run "$scratch/elsewhere2" HOME="$home" XDG_DATA_HOME="$scratch/a-file/data" || fail "blocked save folder run"
grep -q "cannot make the save folder $scratch/a-file/data/suzukumo" "$scratch/err" ||
  fail "a save folder that cannot be made is not said: $(cat "$scratch/err")"
[ -z "$(ls -A "$scratch/elsewhere2")" ] || fail "a blocked save folder sent files to the working directory"

# With --data, and in a game folder (a dat/ in the working directory, which is then the data too),
# the save and the settings stay in the working directory, as the game always kept them.
mkdir -p "$scratch/game-folder/dat"
run "$scratch/game-folder" HOME="$scratch/home2" XDG_DATA_HOME="$scratch/xdg2" -- --data "$tree/share/suzukumo"
expect_files_in "$scratch/game-folder" "--data" "$scratch/xdg2/suzukumo" "$scratch/home2/.local/share/suzukumo"
rm -f "$scratch/game-folder/SaveData.dat" "$scratch/game-folder/config.dat"
run "$scratch/game-folder" HOME="$scratch/home2" XDG_DATA_HOME="$scratch/xdg2" -- --partial-data
grep -q "the data pack in the working directory lacks" "$scratch/err" ||
  fail "the installed data beat a dat/ in the working directory: $(cat "$scratch/err")"
[ -f "$scratch/game-folder/SaveData.dat" ] || fail "a game folder's save is not kept in it"
[ -e "$scratch/xdg2/suzukumo" ] && fail "a game folder's run made the user's save folder"

# --data still overrides the installed data.
run "$scratch/elsewhere3" HOME="$home" -- --data "$scratch/elsewhere3"
status=$?
[ $status = 1 ] && grep -q "holds no dat folder" "$scratch/err" || fail "--data did not override the installed data ($status)"

# The menu entry, the metadata, the icons and the manual page.
desktop=$tree/share/applications/suzukumo.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx "Exec=$prefix/bin/suzukumo" "$desktop" || fail "the menu entry does not start the installed program"
grep -qx 'Categories=Game;ActionGame;' "$desktop" || fail "the menu entry's categories"
grep -q '^Name\[ja\]=すずくも$' "$desktop" || fail "the menu entry has no Japanese name"
icon=$(sed -n 's/^Icon=//p' "$desktop")
metainfo=("$tree"/share/metainfo/*.metainfo.xml)
[ ${#metainfo[@]} = 1 ] && [ -f "${metainfo[0]}" ] || fail "no single metainfo file"
appstreamcli validate --no-net "${metainfo[@]}" > "$scratch/appstream.log" 2>&1 || fail "appstreamcli: $(cat "$scratch/appstream.log")"
# The validator checks every web address when it may go online; one on the placeholder domain can
# never be reached.
grep -q 'https\?://[^<"]*\.example\b' "${metainfo[@]}" && fail "the metadata names a web address that cannot be reached"
grep -q "<launchable type=\"desktop-id\">suzukumo.desktop</launchable>" "${metainfo[@]}" || fail "the metadata names another menu entry"
[ -f "$tree/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon"
for size in 16 24 32 48 64 128 256; do
  png=$tree/share/icons/hicolor/${size}x${size}/apps/$icon.png
  # Width and height are the big-endian words at bytes 16 and 20 of a PNG.
  shape=$(od -An -tu1 -j16 -N8 "$png" 2>/dev/null | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
  [ "$shape" = "${size}x${size}" ] || fail "icon $size is ${shape:-missing}"
done
for doc in README.md copyright changelog.gz; do
  [ -s "$tree/share/doc/suzukumo/$doc" ] || fail "no $doc in share/doc/suzukumo"
done
# A terminal without a UTF-8 locale (a bare system, cron) shows only ASCII in the English manual page.
zcat "$tree/share/man/man6/suzukumo.6.gz" | LC_ALL=C grep -q '[^[:print:][:space:]]' &&
  fail "the manual page has characters beyond ASCII"
"$program" --help > "$scratch/help" || fail "--help"
for manual in "$tree/share/man/man6/suzukumo.6.gz" "$tree/share/man/ja/man6/suzukumo.6.gz"; do
  [ -s "$manual" ] || { fail "no manual page $manual"; continue; }
  for option in $(grep -o -- '^  --[a-z-]*' "$scratch/help"); do
    escaped=${option//-/\\-}
    zcat "$manual" | grep -qF -- "$escaped" || fail "the manual page $manual does not list $option"
  done
done
grep -q '<lang>en</lang>' "${metainfo[@]}" && grep -q '<lang>ja</lang>' "${metainfo[@]}" ||
  fail "the metadata does not name both languages"

[ $failures = 0 ] || exit 1
echo "the install tree works"
