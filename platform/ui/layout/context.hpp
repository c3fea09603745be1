// The state one layout pass shares: the environment at each point of the tree, a cache
// of measurements, and the views built lazily from the environment or a size.
//
// Stacks ask each child for its size several times (least and most it can take, then
// its share); the cache keys each answer by node, environment and proposal so a deep
// tree is measured once per distinct question.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "platform/ui/element.hpp"
#include "platform/ui/environment.hpp"
#include "platform/ui/layout/node.hpp"
#include "platform/ui/view.hpp"

namespace ui::layout {

class Session {
 public:
  Session(EnvironmentValues root, Rect widgetBounds, RGBA accentColor);

  const EnvironmentValues& rootEnvironment() const { return *root_; }
  const Rect& widgetBounds() const { return widgetBounds_; }
  const RGBA& accentColor() const { return accent_; }

  /// The environment `parent` becomes under the modifier `owner`; the same pair always
  /// yields the same object, which keeps cache keys stable.
  const EnvironmentValues& derive(const EnvironmentValues& parent, const void* owner,
                                  const EnvironmentChange& change);

  std::optional<Size> cachedSize(const void* node, const void* env, const ProposedSize& p) const;
  void storeSize(const void* node, const void* env, const ProposedSize& p, Size s);

  /// A view built once per (owner, environment, size) and kept alive for the pass.
  const View& built(const void* owner, const void* env, Size size,
                    const std::function<View()>& build);

 private:
  struct Key {
    const void* node;
    const void* env;
    double w, h;
    bool hasW, hasH;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  static Key key(const void* node, const void* env, const ProposedSize& p);

  std::unique_ptr<EnvironmentValues> root_;
  Rect widgetBounds_;
  RGBA accent_;
  std::map<std::pair<const void*, const void*>, std::unique_ptr<EnvironmentValues>> derived_;
  std::unordered_map<Key, Size, KeyHash> sizes_;
  std::map<std::tuple<const void*, const void*, double, double>, View> built_;
};

class Context {
 public:
  Context(const EnvironmentValues& env, Session& session) : env_(&env), session_(&session) {}

  const EnvironmentValues& env() const { return *env_; }
  Session& session() const { return *session_; }

  Size size(const View& v, const ProposedSize& p) const;
  Size size(const Node& n, const ProposedSize& p) const;
  std::optional<double> baseline(const View& v, const ProposedSize& p) const;
  void place(const View& v, const Rect& bounds, const ProposedSize& p, ElementSink& sink) const;

  /// The context inside a modifier that changes the environment.
  Context with(const void* owner, const EnvironmentChange& change) const {
    return Context(session_->derive(*env_, owner, change), *session_);
  }

 private:
  const EnvironmentValues* env_;
  Session* session_;
};

/// Collects the elements a layout pass emits, nested as they are opened and closed.
class ElementSink {
 public:
  explicit ElementSink(Element& root) { open_.push_back(&root); }

  void add(Element e) { open_.back()->children.push_back(std::move(e)); }
  void open(Element e) {
    open_.back()->children.push_back(std::move(e));
    open_.push_back(&open_.back()->children.back());
  }
  void close() { open_.pop_back(); }

  std::optional<std::string> widgetURL;
  std::optional<Element> containerBackground;

 private:
  std::vector<Element*> open_;
};

/// An element of `kind` at `bounds` carrying the environment's opacity and accent mark.
Element makeElement(ElementKind kind, const Rect& bounds, const EnvironmentValues& env);

}  // namespace ui::layout
