/*
 * Decides whether an X error reports that a resource made by this connection is gone. of reads the
 * connection's id base and mask from Xlib's display struct and RENDER's first error code; this
 * asks the server, so it is called outside an error handler. saysGone pairs the id check with the
 * core error codes and render's BadPicture.
 */
#include "host/desktop/own_resource_errors.hpp"

#include <X11/Xlibint.h>  // the connection's resource id base and mask
#include <X11/Xproto.h>

namespace host::desktop {

OwnResources OwnResources::of(Display* display) {
  OwnResources own;
  const auto* connection = reinterpret_cast<const _XDisplay*>(display);
  own.base = connection->resource_base;
  own.mask = connection->resource_mask;
  int opcode = 0, event = 0, error = 0;
  if (XQueryExtension(display, "RENDER", &opcode, &event, &error)) own.renderFirstError = error;
  return own;
}

bool OwnResources::saysGone(const XErrorEvent& error) const {
  if (!created(error.resourceid)) return false;
  switch (error.error_code) {
    case BadWindow:
    case BadDrawable:
    case BadPixmap:
    case BadGC: return true;
    default: break;
  }
  constexpr int kRenderBadPicture = 1;  // after RenderBadPictFormat
  // With a first error of 140, BadPicture is 141.
  return renderFirstError != 0 && error.error_code == renderFirstError + kRenderBadPicture;
}

}  // namespace host::desktop
