// Pictures drawn once and painted many times: a widget's ground (paper and sheen, or the
// host's tint) is the same for every widget of a size, scheme, mode and scale, and its
// gradient is the dearest thing on it to draw. Kept per thread, a few megabytes at most.
//
//   ui::paintKeptPicture(cr, key, {x, y, width, height}, [&](cairo_t* picture) { draw(picture); });
#pragma once

#include <functional>
#include <string>

typedef struct _cairo cairo_t;

namespace ui {

/// A whole-pixel rectangle in device space.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

/// Paints the picture kept under `key` into `at` (device space of `cr`), drawing it with
/// `draw` first when it is not kept. `draw` gets a clear surface of `at`'s size placed
/// at `at` in the same device space; it sets its own transformation.
void paintKeptPicture(cairo_t* cr, const std::string& key, PixelRect at, const std::function<void(cairo_t*)>& draw);

/// Forgets this thread's pictures.
void forgetKeptPictures();

}  // namespace ui
