#!/usr/bin/env bash
# Runs the package's postinst and postrm against a scratch root (DPKG_ROOT, which
# deb-systemd-helper honours) through install, remove, install, upgrade and purge, and
# checks the user unit's enablement links and masks after each step: the host must start
# again after a reinstall, an admin's `systemctl --global disable` must survive an
# upgrade, and purge must leave nothing behind. Both ways deb-systemd-helper enables are
# tried: its own links, and `systemctl preset` where systemctl is installed in the root.
# Never touches the machine's own /etc. Skips (status 77) without deb-systemd-helper.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
command -v deb-systemd-helper >/dev/null || { echo "deb-systemd-helper missing (init-system-helpers)"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

unit_name=velloquin-widgets.service
export DPKG_MAINTSCRIPT_PACKAGE=velloquin-widgets
status=0
problem() { echo "$mode: $step: $*"; status=1; }

install_files() {
  mkdir -p "$DPKG_ROOT/usr/lib/systemd/user"
  sed 's|@VELLOQUIN_BINDIR@|/usr/bin|g' "$here/velloquin-widgets.service.in" >"$DPKG_ROOT/usr/lib/systemd/user/$unit_name"
}
remove_files() { rm -f "$DPKG_ROOT/usr/lib/systemd/user/$unit_name"; }
# As dpkg calls them: the last configured version follows "configure" once there was one.
postinst() { DPKG_MAINTSCRIPT_NAME=postinst sh -e "$here/postinst" configure "$@"; }
postrm() { DPKG_MAINTSCRIPT_NAME=postrm sh -e "$here/postrm" "$1"; }

wants_link() { echo "$DPKG_ROOT/etc/systemd/user/graphical-session.target.wants/$unit_name"; }
mask_link() { echo "$DPKG_ROOT/etc/systemd/user/$unit_name"; }
expect_enabled() {
  [[ -L $(wants_link) ]] || problem "not enabled (no link in graphical-session.target.wants)"
  if [[ $mode == systemctl ]]; then
    local state
    state=$(systemctl --root="$DPKG_ROOT" --global is-enabled "$unit_name" 2>&1 || true)
    [[ $state == enabled ]] || problem "systemctl --global is-enabled says $state"
  fi
}
expect_disabled() { [[ ! -L $(wants_link) ]] || problem "enabled although disabled"; }
expect_unmasked() { [[ ! -L $(mask_link) ]] || problem "masked: $(mask_link) -> $(readlink "$(mask_link)")"; }

modes=(deb-systemd-helper)
command -v systemctl >/dev/null && modes+=(systemctl)
for mode in "${modes[@]}"; do
  export DPKG_ROOT=$scratch/$mode
  mkdir -p "$DPKG_ROOT/usr/bin" "$DPKG_ROOT/etc" "$DPKG_ROOT/var/lib"
  [[ $mode == systemctl ]] && ln -s "$(command -v systemctl)" "$DPKG_ROOT/usr/bin/systemctl"

  step="first install"
  install_files && postinst
  expect_enabled; expect_unmasked

  step="remove"
  remove_files && postrm remove
  expect_unmasked

  step="install again"
  install_files && postinst 0.1.0
  expect_enabled; expect_unmasked

  step="install after a version that masked on removal"
  remove_files
  DPKG_MAINTSCRIPT_NAME=postrm deb-systemd-helper --user mask "$unit_name" >/dev/null
  install_files && postinst 0.1.0
  expect_enabled; expect_unmasked

  step="upgrade after the admin disabled it"
  if [[ $mode == systemctl ]]; then
    systemctl --root="$DPKG_ROOT" --global disable "$unit_name" >/dev/null 2>&1
  else
    rm "$(wants_link)"
  fi
  postinst 0.1.0
  expect_disabled; expect_unmasked

  step="upgrade after the admin enabled it again"
  mkdir -p "$(dirname "$(wants_link)")" && ln -s "/usr/lib/systemd/user/$unit_name" "$(wants_link)"
  postinst 0.1.0
  expect_enabled

  step="purge"
  remove_files && postrm remove && postrm purge
  left=$(find "$DPKG_ROOT/etc" "$DPKG_ROOT/var" -name "*velloquin*" | sed "s|^$DPKG_ROOT||")
  [[ -z $left ]] || problem "left behind: $left"

  step="install after purge"
  install_files && postinst
  expect_enabled; expect_unmasked
done
exit $status
