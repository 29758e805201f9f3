// The names the GTK tray writes its images under: the host finds an image by name, and a name
// ending in "-symbolic" asks the desktop to draw the image in its own colour.
#include <gtest/gtest.h>

#include "framework/gtk/tray_icon.hpp"

namespace morvendel::framework::gtk {
namespace {

Image square(std::uint8_t red) {
  Image image{.width = 2, .height = 2, .rgba = {}};
  for (int i = 0; i < 4; ++i) image.rgba.insert(image.rgba.end(), {red, 0, 0, 255});
  return image;
}

TEST(GtkTrayIconName, FollowsTheContentAndMarksOnlyTemplateImagesSymbolic) {
  const Image dark = square(10);
  EXPECT_EQ(tray_icon_name(dark, false), tray_icon_name(square(10), false));
  EXPECT_NE(tray_icon_name(dark, false), tray_icon_name(square(11), false));
  Image wide = dark;
  wide.width = 4;
  wide.height = 1;
  EXPECT_NE(tray_icon_name(dark, false), tray_icon_name(wide, false)) << "the same bytes in another shape";

  const std::string plain = tray_icon_name(dark, false);
  EXPECT_TRUE(plain.starts_with("tray-")) << plain;
  EXPECT_FALSE(plain.ends_with("-symbolic")) << plain;
  EXPECT_EQ(tray_icon_name(dark, true), plain + "-symbolic");
}

}  // namespace
}  // namespace morvendel::framework::gtk
