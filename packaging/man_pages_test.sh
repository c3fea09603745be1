#!/usr/bin/env bash
# Renders both man pages as man does, in the C locale (ascii) and in C.UTF-8, at several
# widths: groff must have nothing to warn about, and the C locale must spell out umlauts
# and the ellipsis instead of dropping them. Skips (status 77) without man.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
command -v man >/dev/null || { echo "man missing"; exit 77; }
status=0
for page in VelloquinWidgets.1 velloquin-widgets.1; do
  for locale in C C.UTF-8; do
    for width in 60 80 120; do
      warnings=$(LC_ALL=$locale MANWIDTH=$width man --warnings -l "$here/$page" 2>&1 >/dev/null || true)
      [[ -z $warnings ]] || { echo "$page, $locale, $width columns:"; echo "$warnings"; status=1; }
    done
  done
  shown=$(LC_ALL=C MANWIDTH=80 man -l "$here/$page" 2>/dev/null)
  grep -q "^UEBERSICHT" <<<"$shown" || { echo "$page: the heading lost its umlaut in the C locale"; status=1; }
  shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$here/$page" 2>/dev/null)
  grep -q "^ÜBERSICHT" <<<"$shown" || { echo "$page: no Ü in UTF-8"; status=1; }
done
shown=$(LC_ALL=C MANWIDTH=80 man -l "$here/velloquin-widgets.1" 2>/dev/null)
grep -qF "reload [Art ...]" <<<"$shown" || { echo "velloquin-widgets.1: the ellipsis is lost in the C locale"; status=1; }
shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$here/velloquin-widgets.1" 2>/dev/null)
grep -qF "reload [Art …]" <<<"$shown" || { echo "velloquin-widgets.1: no ellipsis in UTF-8"; status=1; }
exit $status
