#include "platform/ui/render/kept_pictures.hpp"

#include <cairo.h>

#include <cstddef>
#include <list>
#include <memory>
#include <new>
#include <utility>

#include "platform/ui/c_handles.hpp"

namespace ui {
namespace {

/// Enough for the grounds of every size in both schemes at 2×.
constexpr std::size_t kKeptBytes = 16u << 20;

struct Kept {
  std::string key;
  std::unique_ptr<unsigned char[]> pixels;
  CairoSurfacePtr picture;
  std::size_t bytes = 0;
};

/// Most recently used first.
std::list<Kept>& keptPictures() {
  thread_local std::list<Kept> kept;
  return kept;
}

cairo_surface_t* picture(const std::string& key, PixelRect at, const std::function<void(cairo_t*)>& draw) {
  auto& kept = keptPictures();
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (it->key == key) {
      kept.splice(kept.begin(), kept, it);
      return kept.front().picture.get();
    }
  }
  // Pixels of our own: Cairo then draws as onto any target, not taking shortcuts a fresh
  // surface allows (its tinted grounds would differ by a step in the corners).
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, at.width);
  if (stride <= 0) return nullptr;
  const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(at.height);
  std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[bytes]());
  if (!pixels) return nullptr;
  CairoSurfacePtr made(
      cairo_image_surface_create_for_data(pixels.get(), CAIRO_FORMAT_ARGB32, at.width, at.height, stride));
  if (cairo_surface_status(made.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_set_device_offset(made.get(), -at.x, -at.y);
  {
    const CairoContextPtr cr(cairo_create(made.get()));
    draw(cr.get());
  }
  cairo_surface_flush(made.get());
  cairo_surface_set_device_offset(made.get(), 0, 0);
  if (cairo_surface_status(made.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  std::size_t total = bytes;
  for (const auto& k : kept) total += k.bytes;
  while (!kept.empty() && total > kKeptBytes) {
    total -= kept.back().bytes;
    kept.pop_back();
  }
  kept.push_front({key, std::move(pixels), std::move(made), bytes});
  return kept.front().picture.get();
}

}  // namespace

void paintKeptPicture(cairo_t* cr, const std::string& key, PixelRect at, const std::function<void(cairo_t*)>& draw) {
  if (at.width <= 0 || at.height <= 0) return;
  cairo_surface_t* kept = picture(key, at, draw);
  if (!kept) {  // out of memory for a picture: drawn straight away
    draw(cr);
    return;
  }
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, kept, at.x, at.y);
  cairo_new_path(cr);
  cairo_rectangle(cr, at.x, at.y, at.width, at.height);
  cairo_fill(cr);
  cairo_restore(cr);
}

void forgetKeptPictures() { keptPictures().clear(); }

}  // namespace ui
