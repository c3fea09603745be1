/*
 * Session holds the state one layout pass shares, and Context pairs an environment with that
 * session for the node being measured. Context::size answers from the session's size cache before
 * asking the node, then stores the answer; baselines and placement are computed afresh on each
 * call. Environments from Session::derive are owned by the session and reused for each (parent,
 * owner) pair, so their addresses can serve as cache keys for the whole pass.
 */
#include "platform/ui/layout/context.hpp"

#include <functional>

namespace ui::layout {

Session::Session(EnvironmentValues root, Rect widgetBounds, RGBA accentColor)
    : root_(std::make_unique<EnvironmentValues>(std::move(root))),
      widgetBounds_(widgetBounds),
      accent_(accentColor) {}

const EnvironmentValues& Session::derive(const EnvironmentValues& parent, const void* owner,
                                         const EnvironmentChange& change) {
  // operator[] inserts an empty slot for a new pair; change runs only when that slot is first
  // filled, so a later call with the same pair returns the stored values and does not run its own
  // change.
  auto& slot = derived_[{&parent, owner}];
  if (!slot) {
    slot = std::make_unique<EnvironmentValues>(parent);
    change(*slot);
  }
  return *slot;
}

Session::Key Session::key(const void* node, const void* env, const ProposedSize& p) {
  // The flags keep an absent dimension apart from a zero one: no width gives w 0 with hasW false,
  // while a proposed width of 0 gives w 0 with hasW true.
  return Key{node, env, p.width.value_or(0), p.height.value_or(0), p.width.has_value(),
             p.height.has_value()};
}

std::size_t Session::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<const void*>()(k.node);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(std::hash<const void*>()(k.env));
  mix(std::hash<double>()(k.w));
  mix(std::hash<double>()(k.h));
  mix(static_cast<std::size_t>(k.hasW) * 2 + static_cast<std::size_t>(k.hasH));
  return h;
}

std::optional<Size> Session::cachedSize(const void* node, const void* env,
                                        const ProposedSize& p) const {
  auto it = sizes_.find(key(node, env, p));
  if (it == sizes_.end()) return std::nullopt;
  return it->second;
}

void Session::storeSize(const void* node, const void* env, const ProposedSize& p, Size s) {
  sizes_[key(node, env, p)] = s;
}

const View& Session::built(const void* owner, const void* env, Size size,
                           const std::function<View()>& build) {
  auto k = std::make_tuple(owner, env, size.width, size.height);
  auto it = built_.find(k);
  // build runs only when the key is missing; std::map nodes do not move on insertion, so the
  // returned reference stays valid while the session lives.
  if (it == built_.end()) it = built_.emplace(k, build()).first;
  return it->second;
}

Size Context::size(const Node& n, const ProposedSize& p) const {
  if (auto cached = session_->cachedSize(&n, env_, p)) return *cached;
  Size s = n.sizeThatFits(p, *this);
  session_->storeSize(&n, env_, p, s);
  return s;
}

Size Context::size(const View& v, const ProposedSize& p) const { return size(*v.node(), p); }

std::optional<double> Context::baseline(const View& v, const ProposedSize& p) const {
  return v.node()->firstBaseline(p, *this);
}

void Context::place(const View& v, const Rect& bounds, const ProposedSize& p,
                    ElementSink& sink) const {
  v.node()->place(bounds, p, *this, sink);
}

Element makeElement(ElementKind kind, const Rect& bounds, const EnvironmentValues& env) {
  Element e;
  e.kind = kind;
  e.frame = bounds;
  e.opacity = env.opacity;
  e.accentable = env.accentable;
  return e;
}

}  // namespace ui::layout
