/*
 * Searches an element tree depth first. `collect` tests each child before descending into it, so
 * matches come in pre-order and the root itself is never tested. findText and findKind return the
 * first result of findAll, or null when it is empty.
 */
#include "platform/ui/element_query.hpp"

namespace ui {

namespace {
void collect(const Element& e, const std::function<bool(const Element&)>& match,
             std::vector<const Element*>& out) {
  for (const auto& child : e.children) {
    // The pointers point into the tree's children vectors and stay valid only while that tree is
    // neither changed nor destroyed.
    if (match(child)) out.push_back(&child);
    collect(child, match, out);
  }
}
}  // namespace

std::vector<const Element*> findAll(const Element& root,
                                    const std::function<bool(const Element&)>& match) {
  std::vector<const Element*> out;
  collect(root, match, out);
  return out;
}

const Element* findText(const Element& root, std::string_view text) {
  auto all = findAll(root, [text](const Element& e) {
    return e.kind == ElementKind::text && e.text == text;
  });
  // The whole tree is searched even though only the first match is used.
  return all.empty() ? nullptr : all.front();
}

const Element* findKind(const Element& root, ElementKind kind) {
  auto all = findAll(root, [kind](const Element& e) { return e.kind == kind; });
  return all.empty() ? nullptr : all.front();
}

}  // namespace ui
