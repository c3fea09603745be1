/*
 * Gives each ElementKind a lower-case name spelled like its enumerator.
 */
#include "platform/ui/element.hpp"

namespace ui {

const char* elementKindName(ElementKind k) {
  switch (k) {
    case ElementKind::widget: return "widget";
    case ElementKind::stack: return "stack";
    case ElementKind::text: return "text";
    case ElementKind::symbol: return "symbol";
    case ElementKind::shape: return "shape";
    case ElementKind::link: return "link";
    case ElementKind::button: return "button";
    case ElementKind::group: return "group";
  }
  // A value outside the enumerators falls back to "group", the same as Element's default kind.
  return "group";
}

}  // namespace ui
