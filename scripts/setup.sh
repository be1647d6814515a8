#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test Rivetbench.
set -euo pipefail
packages=(build-essential cmake ninja-build ccache libgtest-dev libgmock-dev libbenchmark-dev diffutils
          qt6-base-dev qt6-base-dev-tools libgl-dev qt6-multimedia-dev qt6-svg-dev
          libqscintilla2-qt6-dev qt6-webengine-dev
          clang libclang-rt-14-dev
          # The simulator tests: Wine, its Windows programs built with mingw, a display, the help compiler.
          wine wine64 g++-mingw-w64-x86-64-posix xvfb fp-utils)
# --package: also what builds and checks the .deb (scripts/package.sh).
[ "${1:-}" = "--package" ] && packages+=(dpkg-dev lintian desktop-file-utils appstream)
# --windows: what the Windows cross-build, its tests under Wine and the installer need as well.
[ "${1:-}" != "--windows" ] || packages+=(g++-mingw-w64-x86-64-posix wine wine64 nsis zip dpkg-dev fp-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
