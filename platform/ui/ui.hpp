// Everything widget code needs to build views, in one include.
//
//   #include "platform/ui/ui.hpp"
//   ui::View v = ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 4},
//                           {ui::Text("Heute"), ui::Spacer()});
#pragma once

#include "platform/ui/color.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/environment.hpp"
#include "platform/ui/font.hpp"
#include "platform/ui/geometry.hpp"
#include "platform/ui/localization.hpp"
#include "platform/ui/shape.hpp"
#include "platform/ui/stacks.hpp"
#include "platform/ui/symbols.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/view.hpp"
