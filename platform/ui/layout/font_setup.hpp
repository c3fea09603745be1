// The fontconfig set-up text is shaped with.
//
// The system's own configuration, less the width variants (condensed, expanded …) of
// families that also have a normal-width face covering every character of the variant.
// Text is always asked for at normal width, so such faces are never drawn; leaving
// them out spares every fallback sort a large part of the installed faces. Family
// names only such variants carry ("Noto Sans Condensed") go with them; nothing asks
// for those. They are left out by fontconfig's rejection rules, not by editing the
// set fontconfig owns.
//
//   ui::layout::textFontConfig();   // now fontconfig's current configuration
//   PangoFontMap* map = pango_cairo_font_map_new();   // uses it
#pragma once

#include <fontconfig/fontconfig.h>

namespace ui::layout {

/// The process-wide set-up, loaded on first use and made fontconfig's current
/// configuration, which font maps without one of their own use; null when fontconfig
/// could not load the system configuration (Pango then uses fontconfig's default).
FcConfig* textFontConfig();

/// A freshly loaded set-up the caller owns (FcConfigDestroy); null on failure.
FcConfig* loadTextFontConfig();

}  // namespace ui::layout
