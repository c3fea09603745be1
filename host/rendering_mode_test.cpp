/*
 * Checks that every mode's name parses back to itself, that "full" is accepted, and that case
 * differences and an empty string are refused.
 */
#include "host/rendering_mode.hpp"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(WidgetRenderingMode, ParsesCommandLineAndPlatformNames) {
  EXPECT_EQ(parseRenderingMode("full"), WidgetRenderingMode::fullColor);
  for (auto mode : {WidgetRenderingMode::fullColor, WidgetRenderingMode::accented, WidgetRenderingMode::vibrant}) {
    EXPECT_EQ(parseRenderingMode(renderingModeName(mode)), mode);
  }
  EXPECT_EQ(parseRenderingMode("Accented"), std::nullopt);
  EXPECT_EQ(parseRenderingMode(""), std::nullopt);
}

}  // namespace
}  // namespace host
