// Finding elements in a laid-out tree, for tests and tools that check geometry.
//
//   const ui::Element* title = ui::findText(widget.root, "Mein Tag");
//   auto shapes = ui::findAll(widget.root, [](const ui::Element& e) {
//     return e.kind == ui::ElementKind::shape;
//   });
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/ui/element.hpp"

namespace ui {

/// Every element below `root` (depth first, in drawing order) for which `match` holds.
std::vector<const Element*> findAll(const Element& root,
                                    const std::function<bool(const Element&)>& match);

/// The first text element showing exactly `text`, or null.
const Element* findText(const Element& root, std::string_view text);

/// The first element of `kind`, or null.
const Element* findKind(const Element& root, ElementKind kind);

}  // namespace ui
