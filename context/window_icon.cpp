#include "context/window_icon.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <memory>

#include "context/window_icon_png.hpp"

namespace morvendel::context {
namespace {

struct LoaderDeleter {
  void operator()(GdkPixbufLoader* loader) const {
    gdk_pixbuf_loader_close(loader, nullptr);
    g_object_unref(loader);
  }
};

}  // namespace

std::optional<framework::Image> decode_png(std::span<const std::uint8_t> png) {
  std::unique_ptr<GdkPixbufLoader, LoaderDeleter> loader{gdk_pixbuf_loader_new_with_type("png", nullptr)};
  if (!loader || !gdk_pixbuf_loader_write(loader.get(), png.data(), png.size(), nullptr)) return std::nullopt;
  if (!gdk_pixbuf_loader_close(loader.get(), nullptr)) return std::nullopt;
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());  // owned by the loader
  if (pixbuf == nullptr || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8) return std::nullopt;

  framework::Image image{gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf), {}};
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool has_alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
  image.rgba.reserve(static_cast<std::size_t>(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y) {
    const guchar* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < image.width; ++x) {
      const guchar* pixel = row + x * channels;
      image.rgba.insert(image.rgba.end(), {pixel[0], pixel[1], pixel[2], has_alpha ? pixel[3] : guchar{255}});
    }
  }
  return image;
}

std::optional<framework::Image> default_window_icon() { return decode_png(window_icon_png); }

}  // namespace morvendel::context
