#include "host/desktop/pointer_gesture.hpp"

namespace host::desktop {

GestureStep PointerGesture::press(const PointerPress& press, bool actionPending) {
  using Kind = GestureStep::Kind;
  if (press.button == 3) {
    if (pressed_) return {};
    return {Kind::menu, press.x, press.y};
  }
  if (press.button != 1) return {};
  if (press.repeated) {
    // The toolkit's double-click event follows a plain press that was seen already.
    return {};
  }
  // Unsigned difference: time stamps wrap around. Many people's double click is slower
  // than the toolkit's double-click time; a quarter more still counts as one.
  const std::uint32_t slowDoubleClick = timing_.doubleClickMilliseconds + timing_.doubleClickMilliseconds / 4;
  const auto near = [&](const PointerPress& before) {
    const double dx = press.rootX - before.rootX, dy = press.rootY - before.rootY;
    return dx * dx + dy * dy <= timing_.doubleClickDistance * timing_.doubleClickDistance;
  };
  const bool secondOfDouble =
      lastClickablePress_ && press.time - lastClickablePress_->time < slowDoubleClick && near(*lastClickablePress_);
  pressed_ = true;
  moved_ = false;
  at_ = press;
  const bool justShown = actionShownAt_ && press.receivedAt - *actionShownAt_ < timing_.doubleClickMilliseconds;
  clickBarred_ = secondOfDouble || actionPending || justShown;
  // Only a press that could click opens a double click: steady clicks slower than a
  // double click each count, every other one at worst.
  if (!clickBarred_) lastClickablePress_ = press;
  dragging_ = press.control;
  offsetX_ = offsetY_ = 0;
  return {};
}

GestureStep PointerGesture::motion(double rootX, double rootY, bool control) {
  using Kind = GestureStep::Kind;
  if (!pressed_) return {};
  const double dx = rootX - at_.rootX;
  const double dy = rootY - at_.rootY;
  if (!dragging_ && control && !moved_) dragging_ = true;
  if (dragging_) {
    offsetX_ = dx;
    offsetY_ = dy;
    return {Kind::move, dx, dy};
  }
  if (dx * dx + dy * dy > timing_.clickSlop * timing_.clickSlop) moved_ = true;
  return {};
}

GestureStep PointerGesture::release(unsigned button) {
  using Kind = GestureStep::Kind;
  if (button != 1 || !pressed_) return {};
  pressed_ = false;
  if (dragging_) {
    dragging_ = false;
    return {Kind::drop, offsetX_, offsetY_};
  }
  if (moved_ || clickBarred_) return {};
  return {Kind::click, at_.x, at_.y};
}

GestureStep PointerGesture::longPressElapsed() {
  if (awaitingLongPress()) dragging_ = true;
  return {};
}

}  // namespace host::desktop
