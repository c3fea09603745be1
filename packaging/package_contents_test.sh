#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks that it holds what a desktop
# set-up needs, where the system looks for it, and names the fonts as dependencies.
# Skips (status 77) where cpack or dpkg-deb are missing.
set -euo pipefail
build_dir=$1
command -v cpack >/dev/null && command -v dpkg-deb >/dev/null || { echo "cpack or dpkg-deb missing"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
status=0
for file in ./usr/bin/VelloquinWidgets ./usr/bin/velloquin-widgets \
            ./usr/lib/systemd/user/velloquin-widgets.service ./etc/xdg/autostart/velloquin-widgets.desktop \
            ./usr/share/man/man1/VelloquinWidgets.1 ./usr/share/man/man1/velloquin-widgets.1 \
            ./usr/share/bash-completion/completions/VelloquinWidgets ./usr/share/zsh/vendor-completions/_VelloquinWidgets; do
  grep -qxF "$file" <<<"$contents" || { echo "missing from the package: $file"; status=1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for font in fonts-inter fonts-noto-core fonts-quicksand fonts-noto-color-emoji fonts-material-design-icons-iconfont; do
  grep -q "\b$font\b" <<<"$depends" || { echo "not a dependency: $font"; status=1; }
done
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles | grep -qxF /etc/xdg/autostart/velloquin-widgets.desktop ||
  { echo "the autostart entry is not a conffile"; status=1; }
# The unit starts the on-screen host with the session and reloads through the control tool.
unit=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/lib/systemd/user/velloquin-widgets.service)
for line in "ExecStart=VelloquinWidgets desktop" "ExecReload=velloquin-widgets reload" "Restart=on-failure" \
            "WantedBy=graphical-session.target" "PartOf=graphical-session.target"; do
  grep -qxF "$line" <<<"$unit" || { echo "unit lacks: $line"; status=1; }
done
exit $status
