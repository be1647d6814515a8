#!/usr/bin/env bash
# Builds the .deb from the release build and checks it: file list and dependencies, lintian (no
# errors), the desktop entries and the AppStream metadata; then runs the packaged programs from the
# unpacked package. Usage: scripts/package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --package
build=${1:-build}
fail() { echo "package check FAILED: $*" >&2; exit 1; }

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/rivetbench_*.deb
(cd "$build" && cpack -G DEB)
deb=$(echo "$build"/rivetbench_*.deb)
[ -f "$deb" ] || fail "no package built"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/rivetbench ./usr/bin/rivetbench-cfg ./usr/bin/news ./usr/share/rivetbench/kx_news.htm \
         ./usr/share/rivetbench/images/thumbnail.jpg ./usr/share/rivetbench/samples/aircraft/aircraft.cfg \
         ./usr/share/applications/example.kestrix.Rivetbench.desktop \
         ./usr/share/applications/example.kestrix.News.desktop \
         ./usr/share/icons/hicolor/scalable/apps/rivetbench.svg ./usr/share/icons/hicolor/48x48/apps/rivetbench.png \
         ./usr/share/icons/hicolor/128x128/apps/rivetbench.png ./usr/share/icons/hicolor/256x256/apps/rivetbench.png \
         ./usr/share/metainfo/example.kestrix.Rivetbench.metainfo.xml ./usr/share/man/man1/rivetbench-cfg.1.gz \
         ./usr/share/doc/rivetbench/copyright ./usr/share/doc/rivetbench/changelog.gz \
         ./usr/share/rivetbench/Rivetbench.html ./usr/share/rivetbench/rivetbench-wine-helper.exe; do
  grep -qxF "$f" <<<"$files" || fail "missing from the package: $f"
done
grep -q '^\./usr/share/rivetbench/dat/.*\.hnt$' <<<"$files" || fail "no notes in the package"
built=$(grep -E '/CMakeLists\.txt$|\.cmake$|\.hhp$|/help/' <<<"$files" || true)
[ -z "$built" ] || fail "build files in the package: $built"
depends=$(dpkg-deb -f "$deb" Depends)
for d in libc6 libstdc++6 libqt6widgets6 libqt6svg6 libqscintilla2-qt6; do
  grep -q "\b$d" <<<"$depends" || fail "Depends lacks $d: $depends"
done

lintian --fail-on error "$deb"

dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.xml

# The unpacked programs find their data beside them, in usr/share/rivetbench.
version=$(dpkg-deb -f "$deb" Version)
[ "$("$root/usr/bin/rivetbench" --version)" = "rivetbench $version" ] || fail "rivetbench --version"
[ "$("$root/usr/bin/news" --version)" = "news $version" ] || fail "news --version"
# Whole output first: grep -q would stop reading at its match, and the writer's SIGPIPE would fail
# the pipeline under pipefail whenever the output outgrows the pipe before grep gets there.
shown=$("$root/usr/bin/rivetbench-cfg" show "$root/usr/share/rivetbench/samples/aircraft")
grep -q 'Rivetbench Sparrow 180' <<<"$shown" || fail "rivetbench-cfg show on the packaged sample"
mkdir "$root/bare"
shown=$("$root/usr/bin/rivetbench-cfg" show "$root/bare" --json)
grep -qF "\"thumbnail\":\"$root/usr/share/rivetbench/images/thumbnail.jpg\"" <<<"$shown" || fail "packaged default thumbnail"

# What the unpacked window launches: the help page and the Wine helper from usr/share/rivetbench,
# News from usr/bin, which then loads its page. A home and runtime folder of their own, so no
# program of the user's answers for them.
mkdir -p "$root/home" "$root/run" && chmod 700 "$root/run"
unpacked() {
  env HOME="$root/home" USER="package-check-$$" TMPDIR="$root/run" XDG_RUNTIME_DIR="$root/run" \
      QT_QPA_PLATFORM=offscreen timeout 120 "$@"
}
launches=$(unpacked "$root/usr/bin/rivetbench" --quit-after-show)
for line in "help: $root/usr/share/rivetbench/Rivetbench.html" "news: $root/usr/bin/news" \
            "wine helper: $root/usr/share/rivetbench/rivetbench-wine-helper.exe"; do
  grep -qxF "$line" <<<"$launches" || fail "the packaged editor does not find '$line' in: $launches"
done
page=$(unpacked "$root/usr/bin/news" --quit-after-show)
grep -qxF "page: file://$root/usr/share/rivetbench/kx_news.htm loaded" <<<"$page" || fail "packaged News: $page"

echo "$deb: $(stat -c %s "$deb") bytes, checked"
