#!/usr/bin/env bash
# Stages the Windows program folder from a Windows build and makes the portable zip and the installer.
#   packaging/windows/package.sh <build folder> <output folder>
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
version=$(sed -n 's/^project(Rivetbench VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name="Rivetbench-$version-windows-x64"

# The program folder: the three programs, the news page, the help, images/, the parameter notes
# (dat/), the sample aircraft, and the README.
stage="$out/stage/Rivetbench"
rm -rf "$out/stage" && mkdir -p "$stage"
for exe in rivetbench news rivetbench-cfg; do
  x86_64-w64-mingw32-strip -o "$stage/$exe.exe" "$build/$exe.exe"
done
cp "$root/news/kx_news.htm" "$stage/"
# The help Windows shows, beside the program where its Help link looks.
[ -f "$build/Rivetbench.chm" ] || { echo "no Rivetbench.chm in $build (chmcmd, from fp-utils, builds it)" >&2; exit 1; }
cp "$build/Rivetbench.chm" "$stage/"
cp -r "$build/images" "$build/dat" "$stage/"
cp -r "$root/samples/aircraft" "$stage/Sample Aircraft"
sed 's/$/\r/' "$root/README.md" > "$stage/README.txt"

rm -f "$out/$name.zip"
(cd "$out/stage" && zip -qr9 "$out/$name.zip" Rivetbench)

# The installer's file lists, made from the staged folder: folders first on install, last on uninstall.
files="$out/stage/install-files.nsh" unfiles="$out/stage/uninstall-files.nsh"
: >"$files"
: >"$unfiles"
(cd "$stage" && find . -type d | sort) | while read -r dir; do
  rel=${dir#./}; rel=${rel#.}
  win="\$INSTDIR${rel:+\\${rel//\//\\}}"
  echo "SetOutPath \"$win\"" >>"$files"
  (cd "$stage/$dir" && find . -maxdepth 1 -type f | sort) | while read -r f; do
    echo "File \"$stage/${rel:+$rel/}${f#./}\"" >>"$files"
    echo "Delete \"$win\\${f#./}\"" >>"$unfiles"
  done
done
(cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
  rel=${dir#./}
  echo "RMDir \"\$INSTDIR\\${rel//\//\\}\"" >>"$unfiles"
done
echo 'SetOutPath "$INSTDIR"' >>"$files"

makensis -V2 -DVERSION="$version" -DOUTFILE="$out/$name-setup.exe" -DFILES="$files" -DUNFILES="$unfiles" \
  -DICON="$build/windows-resources/rivetbench.ico" "$root/packaging/windows/rivetbench.nsi"
echo "Made $out/$name.zip and $out/$name-setup.exe"
