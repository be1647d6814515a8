#!/usr/bin/env bash
# Installs the Windows installer silently under Wine, starts the installed rivetbench.exe offscreen
# (which opens its working copy of the sample), saves an edit to that copy with the installed
# rivetbench-cfg.exe, then uninstalls and checks that only the user's settings are left.
#   packaging/windows/smoke-test.sh <setup.exe>     (WINEPREFIX and a running wineserver expected)
set -euo pipefail
setup=$1
drive_c="$WINEPREFIX/drive_c"
program="$drive_c/Program Files/Rivetbench"
menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Rivetbench"
fail() { echo "smoke test: $*" >&2; exit 1; }

rm -rf "$program" "$menu"
wine "$setup" /S
for f in rivetbench.exe news.exe rivetbench-cfg.exe kx_news.htm Rivetbench.chm README.txt Uninstall.exe \
         images/thumbnail.jpg "Sample Aircraft/aircraft.cfg"; do
  [ -f "$program/$f" ] || fail "not installed: $f"
done
[ -n "$(ls "$program/dat")" ] || fail "no notes installed"
for l in Rivetbench "Kestrix News" "Sample aircraft" "Parameter notes" "Read me" "Uninstall Rivetbench"; do
  [ -f "$menu/$l.lnk" ] || fail "no Start-menu entry: $l"
done

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Rivetbench'
wine reg query "$key" /reg:64 >/dev/null 2>&1 || fail "no entry under Installed programs"

# The window, offscreen, started from the installed folder; --timing reports when it is shown.
log=$(mktemp)
wine "C:\\Program Files\\Rivetbench\\rivetbench.exe" -platform offscreen --timing >"$log" 2>&1 &
for _ in $(seq 120); do
  grep -q "window shown" "$log" && break
  sleep 0.5
done
grep -q "window shown" "$log" || { cat "$log" >&2; fail "rivetbench.exe did not show its window"; }
wine taskkill /F /IM rivetbench.exe >/dev/null 2>&1 || true
wait || true
sample=$(find "$drive_c/users" -type d -path "*Rivetbench/Sample Aircraft" | head -1)
[ -f "$sample/aircraft.cfg" ] || fail "the window did not open its copy of the sample"

# An edit saved through the installed tool, and read back from the file.
winsample=$(winepath -w "$sample")
wine "C:\\Program Files\\Rivetbench\\rivetbench-cfg.exe" set "$winsample" fltsim.0 atc_id "SMOKE 1" --yes >/dev/null
grep -q $'^atc_id=SMOKE 1\r$' "$sample/aircraft.cfg" || fail "the edit is not in the file"
[ -f "$sample/aircraft.tab" ] || fail "no backup beside the saved file"

# Help and News found where the installer put them, beside the program.
shown=$(wine "C:\\Program Files\\Rivetbench\\rivetbench.exe" -platform offscreen --quit-after-show 2>/dev/null | tr -d '\r')
grep -qix 'help: C:\\Program Files\\Rivetbench\\Rivetbench.chm' <<<"$shown" || fail "Help does not find Rivetbench.chm: $shown"
grep -qix 'news: C:\\Program Files\\Rivetbench\\news.exe' <<<"$shown" || fail "News not found: $shown"
[ "$(head -c 4 "$program/Rivetbench.chm")" = ITSF ] || fail "Rivetbench.chm is no compiled help"

# The uninstaller copies itself away and returns at once: wait for it to finish its work.
wine "$program/Uninstall.exe" /S
for _ in $(seq 60); do
  [ -e "$program/Uninstall.exe" ] || break
  sleep 0.5
done
sleep 1
left=$(cd "$program" 2>/dev/null && find . -mindepth 1 ! -name Rivetbench.ini | sort || true)
[ -z "$left" ] || fail "left behind after uninstall: $left"
[ ! -e "$menu" ] || fail "Start-menu folder left behind"
! wine reg query "$key" /reg:64 >/dev/null 2>&1 || fail "the Installed programs entry is left behind"
echo "smoke test passed: installed, started, saved, uninstalled"
