#!/usr/bin/env bash
# Installs into a ~/.local of a throw-away home and lets systemd check the user unit
# where `systemd --user` finds it; the autostart entry and the menu entry with its icon
# must land where the session and the menu read them. Skips (status 77) without
# systemd-analyze.
set -euo pipefail
build_dir=$1
command -v systemd-analyze >/dev/null || { echo "systemd-analyze missing"; exit 77; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
unset XDG_DATA_HOME XDG_CONFIG_HOME
# As for a user with a ~/.local install: its programs (and so its man pages) on the PATH.
export HOME=$home XDG_RUNTIME_DIR=$home/run PATH=$home/.local/bin:$PATH
mkdir -m 700 "$XDG_RUNTIME_DIR"
cmake --install "$build_dir" --prefix "$home/.local" >"$home/install.log" 2>&1 || { cat "$home/install.log"; exit 1; }
status=0
unit=$home/.local/share/systemd/user/velloquin-widgets.service
entry=$home/.config/autostart/velloquin-widgets.desktop
[[ -f $unit ]] || { echo "no unit where systemd --user looks: $unit"; exit 1; }
[[ -f $entry ]] || { echo "no autostart entry where the session looks: $entry"; status=1; }
menu=$home/.local/share/applications/velloquin-widgets.desktop
[[ -f $menu ]] || { echo "no menu entry where the menu looks: $menu"; status=1; }
[[ -f $home/.local/share/icons/hicolor/scalable/apps/velloquin-widgets.svg ]] || { echo "no icon in the icon theme"; status=1; }
grep -qxF "Exec=$home/.local/bin/VelloquinWidgets add" "$menu" || { echo "the menu entry does not open the add window"; status=1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$menu" || { echo "desktop-file-validate rejects the menu entry"; status=1; }
fi
grep -qxF "ExecStart=$home/.local/bin/VelloquinWidgets desktop" "$unit" || { echo "ExecStart is not absolute"; status=1; }
grep -qxF "TryExec=$home/.local/bin/VelloquinWidgets" "$entry" || { echo "TryExec is not absolute"; status=1; }
if ! systemd-analyze --user verify "$unit" >"$home/verify.log" 2>&1; then
  cat "$home/verify.log"
  echo "systemd-analyze rejects the unit"
  status=1
fi
exit $status
