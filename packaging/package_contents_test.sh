#!/usr/bin/env bash
# Builds the Debian package from the build folder, checks that it holds what a desktop
# set-up needs where the system looks for it (a valid menu entry among it), that its
# dependencies come from the programs' libraries plus the fonts, that its programs are
# stripped as Debian strips them and its dates are the changelog's, that the unpacked
# host starts, and that lintian (with -I -E --pedantic) finds nothing. Skips (status 77)
# where cpack, dpkg-deb, lintian or desktop-file-validate are missing.
set -euo pipefail
build_dir=$1
for tool in cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate readelf dpkg-parsechangelog; do
  command -v "$tool" >/dev/null || { echo "$tool missing (scripts/setup installs it)"; exit 77; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
status=0
problem() { echo "$*"; status=1; }

for file in ./usr/bin/VelloquinWidgets ./usr/bin/velloquin-widgets ./usr/libexec/velloquin-widgets/velloquin-widgets-desktop \
            ./usr/lib/systemd/user/velloquin-widgets.service ./etc/xdg/autostart/velloquin-widgets.desktop \
            ./usr/share/man/man1/VelloquinWidgets.1.gz ./usr/share/man/man1/velloquin-widgets.1.gz \
            ./usr/share/doc/velloquin-widgets/copyright ./usr/share/doc/velloquin-widgets/changelog.gz \
            ./usr/share/bash-completion/completions/VelloquinWidgets ./usr/share/zsh/vendor-completions/_VelloquinWidgets \
            ./usr/share/bash-completion/completions/velloquin-widgets ./usr/share/applications/velloquin-widgets.desktop \
            ./usr/share/icons/hicolor/scalable/apps/velloquin-widgets.svg; do
  grep -qxF "$file" <<<"$contents" || problem "missing from the package: $file"
done

# Libraries from the scan (the ones that nothing else pulls in among them), fonts and the
# hyphenation dictionary by name.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libsimdjson14 libgtk-layer-shell0 libgtk-3-0 libhyphen0 fonts-inter fonts-noto-core \
               fonts-quicksand fonts-noto-color-emoji fonts-material-design-icons-iconfont hyphen-de \
               init-system-helpers; do
  grep -qE "(^|[ ,])$package( |,|$)" <<<"$depends" || problem "not a dependency: $package"
done
grep -q -- "-dev\b" <<<"$depends" && problem "a development package as dependency: $depends"
recommends=$(dpkg-deb -f "$deb" Recommends)
for package in fonts-noto-extra fonts-wqy-microhei; do
  grep -qE "(^|[ ,])$package( |,|$)" <<<"$recommends" || problem "not recommended: $package"
done
[[ $(dpkg-deb -f "$deb" Description | wc -l) -gt 3 ]] || problem "no extended description"

dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles | grep -qxF /etc/xdg/autostart/velloquin-widgets.desktop ||
  problem "the autostart entry is not a conffile"

# The unit and the autostart entry name the installed programs by absolute path; the unit
# gives up on the statuses for "no display" and "another host runs".
unit=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/lib/systemd/user/velloquin-widgets.service)
for line in "ExecStart=/usr/bin/VelloquinWidgets desktop" "ExecReload=/usr/bin/velloquin-widgets reload" \
            "Restart=on-failure" "RestartPreventExitStatus=2 3" "WantedBy=graphical-session.target" \
            "PartOf=graphical-session.target"; do
  grep -qxF "$line" <<<"$unit" || problem "unit lacks: $line"
done
entry=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./etc/xdg/autostart/velloquin-widgets.desktop)
for line in "TryExec=/usr/bin/VelloquinWidgets" "Exec=/usr/bin/VelloquinWidgets desktop" "X-systemd-skip=true"; do
  grep -qxF "$line" <<<"$entry" || problem "autostart entry lacks: $line"
done
# The menu entry opens "Widgets hinzufügen" and shows in the menu.
menu=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/velloquin-widgets.desktop)
for line in "Name=Velloquin Widgets" "Exec=/usr/bin/VelloquinWidgets add" "Icon=velloquin-widgets"; do
  grep -qxF "$line" <<<"$menu" || problem "menu entry lacks: $line"
done
grep -q '^NoDisplay=true' <<<"$menu" && problem "the menu entry is hidden"
printf '%s\n' "$menu" >"$out/velloquin-widgets.desktop"
desktop-file-validate "$out/velloquin-widgets.desktop" || problem "desktop-file-validate rejects the menu entry"

# The programs of the package start with the libraries the package asks for.
dpkg-deb -x "$deb" "$out/root"
for program in usr/bin/VelloquinWidgets usr/bin/velloquin-widgets usr/libexec/velloquin-widgets/velloquin-widgets-desktop; do
  readelf -S "$out/root/$program" | grep -qE '\.comment|\.symtab' && problem "not stripped as Debian strips: $program"
done
# Every file dated as the last changelog entry says, whatever the build time was.
epoch=$(dpkg-parsechangelog -l "$(dirname "$0")/changelog" -STimestamp)
dated=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time --utc | awk '{print $4" "$5}' | sort -u)
[[ $dated == "$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')" ]] || problem "file dates are not the changelog's: $dated"
"$out/root/usr/bin/VelloquinWidgets" --version >/dev/null || problem "the packaged host does not start"
"$out/root/usr/libexec/velloquin-widgets/velloquin-widgets-desktop" --version >/dev/null ||
  problem "the packaged window program does not start"

# Every tag counts, down to the pedantic ones, but one: the German texts in the programs
# read as English misspellings ("Programm", "Tage").
if ! lintian -I -E --pedantic --suppress-tags spelling-error-in-binary --fail-on error,warning,info,pedantic \
     --tag-display-limit 0 "$deb" >"$out/lintian.log" 2>&1; then
  cat "$out/lintian.log"
  problem "lintian reports tags"
fi
exit $status
