#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed programs from there, as a user
# with a home of their own: they find their data, and write nothing under the prefix.
# Usage: install_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
home=$work/home
fail() {
  echo "FAIL: $*" | head -c 2000 >&2
  [ -s "$work/stderr" ] && { echo; echo "--- the programs' errors:"; tail -n 30 "$work/stderr"; } >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/rivetbench bin/rivetbench-cfg bin/news share/rivetbench/kx_news.htm \
         share/rivetbench/images/thumbnail.jpg share/rivetbench/samples/aircraft/aircraft.cfg \
         share/applications/example.kestrix.Rivetbench.desktop share/applications/example.kestrix.News.desktop \
         share/icons/hicolor/scalable/apps/rivetbench.svg share/icons/hicolor/48x48/apps/rivetbench.png \
         share/icons/hicolor/128x128/apps/rivetbench-news.png share/icons/hicolor/256x256/apps/rivetbench.png \
         share/metainfo/example.kestrix.Rivetbench.metainfo.xml share/man/man1/rivetbench-cfg.1.gz; do
  [ -s "$prefix/$f" ] || fail "not installed: $f"
done
ls "$prefix"/share/rivetbench/dat/*.hnt >/dev/null || fail "no notes installed"

# Everything under the prefix, with sizes and times, to compare at the end. A clean home, runtime
# folder and temporary folder: the single-instance guard of a program already running elsewhere
# must not answer for these.
snapshot() { find "$prefix" -printf '%P %y %s %T@ %m\n' | sort; }
snapshot > "$work/before"
mkdir -p "$home" "$work/tmp" "$work/run"
chmod 700 "$work/run"
run() {
  # Sanitizer settings pass through, for the sanitizer build's run of this test.
  local keep=()
  for v in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do [ -n "${!v:-}" ] && keep+=("$v=${!v}"); done
  env -i "${keep[@]}" PATH="$PATH" HOME="$home" USER="install-test-$$" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/run" \
      QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 timeout 120 "$@" 2>>"$work/stderr"
}
expect() { # expect TEXT OUTPUT: OUTPUT holds the line TEXT
  grep -qxF -- "$1" <<<"$2" || fail "expected the line '$1' in:"$'\n'"$2"
}
sample=$prefix/share/rivetbench/samples/aircraft
title="title: Rivetbench Sparrow 180 Red"

expect "rivetbench $version" "$(run "$prefix/bin/rivetbench" --version)"
grep -q '^Usage: rivetbench' <<<"$(run "$prefix/bin/rivetbench" --help)" || fail "rivetbench --help"
expect "news $version" "$(run "$prefix/bin/news" --version)"
grep -q '^Usage: news' <<<"$(run "$prefix/bin/news" --help)" || fail "news --help"

# First start: nothing configured, so the working copy of the sample in the user's data folder.
out=$(run "$prefix/bin/rivetbench" --quit-after-show)
expect "aircraft: $home/.local/share/Rivetbench/Sample Aircraft/" "$out"
expect "$title" "$out"
[ -f "$home/.config/Rivetbench/Rivetbench.ini" ] || fail "settings not in the user's folder"

# What the window launches, found in the installed tree: the built help page and the Wine helper
# with the data, News beside the editor.
expect "help: $prefix/share/rivetbench/Rivetbench.html" "$out"
expect "news: $prefix/bin/news" "$out"
launches=$out
if [ -f "$build/rivetbench-wine-helper.exe" ]; then
  expect "wine helper: $prefix/share/rivetbench/rivetbench-wine-helper.exe" "$out"
  [ "$(head -c 2 "$prefix/share/rivetbench/rivetbench-wine-helper.exe")" = MZ ] || fail "the Wine helper is no Windows program"
fi
grep -qi '<html' "$prefix/share/rivetbench/Rivetbench.html" || fail "the help is not the built page"
# Nothing of the build or of the sources' build files ships.
shipped=$(cd "$prefix" && find . -name CMakeLists.txt -o -name '*.cmake' -o -name '*.hhp' -o -name '*.in' -o -path '*/help/*')
[ -z "$shipped" ] || fail "build files installed: $shipped"

# The installed sample itself, as a file manager passes it (a file in the folder, too).
out=$(run "$prefix/bin/rivetbench" --quit-after-show "$sample")
expect "aircraft: $sample/" "$out"
expect "$title" "$out"
out=$(cd "$sample/.." && run "$prefix/bin/rivetbench" --quit-after-show aircraft/aircraft.cfg)
expect "aircraft: $sample/" "$out"

# News, started as the editor's link starts it: the program the editor found. In a sanitizer
# build, what QtWebEngine's own code keeps or mismatches is not ours to report.
news=$(sed -n 's/^news: //p' <<<"$launches")
out=$(ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:new_delete_type_mismatch=0" \
      run "$news" --quit-after-show)
expect "page: file://$prefix/share/rivetbench/kx_news.htm loaded" "$out"

out=$(run "$prefix/bin/rivetbench-cfg" show "$sample")
grep -q 'Rivetbench Sparrow 180 Red' <<<"$out" || fail "rivetbench-cfg show: $out"
# A folder without a thumbnail of its own shows the installed default.
mkdir "$work/bare"
out=$(run "$prefix/bin/rivetbench-cfg" show "$work/bare" --json)
grep -qF "\"thumbnail\":\"$prefix/share/rivetbench/images/thumbnail.jpg\"" <<<"$out" || fail "default thumbnail: $out"

snapshot > "$work/after"
diff "$work/before" "$work/after" >&2 || fail "the programs wrote under the prefix"
echo "installed tree used and left unchanged"
