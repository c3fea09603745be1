// Which X errors only say that a resource of ours is gone. Another client may destroy a
// window of ours (a window manager that ends takes its frames, and the windows inside,
// along) while requests naming it, or pixmaps, GCs and pictures drawn for it, are on
// their way; the server then answers BadWindow, BadDrawable (CreatePixmap on the window),
// BadPixmap, BadGC or the render extension's BadPicture. The tile opens its window again,
// so these are expected; errors about other clients' resources are not ours to judge.
//
//   const auto own = host::desktop::OwnResources::of(xdisplay);   // outside an error handler
//   if (own.saysGone(*error)) return 0;
#pragma once

#include <X11/Xlib.h>

namespace host::desktop {

struct OwnResources {
  /// The ids this connection allocates: base | (any bits of mask).
  XID base = 0;
  XID mask = 0;
  /// The render extension's first error code; 0 without it.
  int renderFirstError = 0;

  /// Asks the server about its extensions: not from inside an error handler.
  static OwnResources of(Display* display);
  /// The id was allocated by this connection.
  bool created(XID id) const { return mask != 0 && (id & ~mask) == base; }
  /// The error names a resource this connection created and says it does not exist.
  bool saysGone(const XErrorEvent& error) const;
};

}  // namespace host::desktop
