// Modifiers that keep their child's size: decorations (background, overlay), drawing
// groups (clip, rotation, invalidatable content), environment changes, and what the
// host reads off the tree (widget URL, container background).
#pragma once

#include <functional>
#include <string>

#include "platform/ui/element.hpp"
#include "platform/ui/environment.hpp"
#include "platform/ui/layout/context.hpp"
#include "platform/ui/layout/node.hpp"
#include "platform/ui/view.hpp"

namespace ui::layout {

/// A modifier whose size, baseline and placement are its child's.
class PassThroughNode : public Node {
 public:
  explicit PassThroughNode(View child) : child_(std::move(child)) {}

  Size sizeThatFits(const ProposedSize& p, const Context& ctx) const override;
  std::optional<double> firstBaseline(const ProposedSize& p, const Context& ctx) const override;
  void place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
             ElementSink& sink) const override;

 protected:
  View child_;
};

/// Background or overlay: the child chooses; the decoration is proposed exactly that
/// size and placed over the child by alignment, behind or in front of it.
class DecorationNode final : public PassThroughNode {
 public:
  DecorationNode(View child, View decoration, Alignment alignment, bool behind)
      : PassThroughNode(std::move(child)),
        decoration_(std::move(decoration)),
        alignment_(alignment),
        behind_(behind) {}
  void place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
             ElementSink& sink) const override;

 private:
  View decoration_;
  Alignment alignment_;
  bool behind_;
};

/// Places the child moved by (dx, dy) while reporting its size unchanged, so the
/// parent lays out as if nothing had moved.
class OffsetNode final : public PassThroughNode {
 public:
  OffsetNode(View child, double dx, double dy) : PassThroughNode(std::move(child)), dx_(dx), dy_(dy) {}
  void place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
             ElementSink& sink) const override;

 private:
  double dx_, dy_;
};

/// Changes the environment of everything inside.
class EnvironmentNode final : public Node {
 public:
  EnvironmentNode(View child, EnvironmentChange change)
      : child_(std::move(child)), change_(std::move(change)) {}

  Size sizeThatFits(const ProposedSize& p, const Context& ctx) const override;
  std::optional<double> firstBaseline(const ProposedSize& p, const Context& ctx) const override;
  void place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
             ElementSink& sink) const override;

 private:
  Context inner(const Context& ctx) const { return ctx.with(this, change_); }
  View child_;
  EnvironmentChange change_;
};

/// Wraps the child's elements in one element (a group, link or button) that carries
/// `decorate`'s fields.
class WrappingNode final : public PassThroughNode {
 public:
  WrappingNode(View child, ElementKind kind, std::function<void(Element&)> decorate)
      : PassThroughNode(std::move(child)), kind_(kind), decorate_(std::move(decorate)) {}
  void place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
             ElementSink& sink) const override;

 private:
  ElementKind kind_;
  std::function<void(Element&)> decorate_;
};

class WidgetURLNode final : public PassThroughNode {
 public:
  WidgetURLNode(View child, std::string url) : PassThroughNode(std::move(child)), url_(std::move(url)) {}
  void place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
             ElementSink& sink) const override;

 private:
  std::string url_;
};

/// Lays its background out across the whole widget, for the host to draw under all.
class ContainerBackgroundNode final : public PassThroughNode {
 public:
  ContainerBackgroundNode(View child, View background)
      : PassThroughNode(std::move(child)), background_(std::move(background)) {}
  void place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
             ElementSink& sink) const override;

 private:
  View background_;
};

/// Builds its content from the environment it is laid out in.
class EnvironmentReaderNode final : public Node {
 public:
  explicit EnvironmentReaderNode(std::function<View(const EnvironmentValues&)> build)
      : build_(std::move(build)) {}

  Size sizeThatFits(const ProposedSize& p, const Context& ctx) const override;
  std::optional<double> firstBaseline(const ProposedSize& p, const Context& ctx) const override;
  void place(const Rect& bounds, const ProposedSize& p, const Context& ctx,
             ElementSink& sink) const override;
  const std::vector<View>* groupChildren() const override { return nullptr; }

 private:
  const View& content(const Context& ctx) const;
  std::function<View(const EnvironmentValues&)> build_;
};

}  // namespace ui::layout
