// What the pointer does to a widget on the desktop, without any toolkit: presses,
// motion, releases and the long-press timer in; a click, a menu, a move or a drop out.
//
// One click is one action: the second press of a double click (a press that comes within
// the double-click time and a quarter of the last press that could click, and within the
// double-click distance of it: many double-click slower than the toolkit's setting; a
// press that did nothing starts no new double click), presses while an action of the
// widget is still pending, and
// presses within the double-click time after its result was drawn never click (they
// would hit what moved in under the pointer). A long press, or a press or motion with Ctrl
// held, picks the widget up; it then follows the pointer until the button is let go.
//
//   host::desktop::PointerGesture gesture;
//   auto step = gesture.press({.button = 1, .x = 40, .y = 30, .time = event->time}, tile.pending);
//   if (gesture.awaitingLongPress()) startTimer(gesture.timing().longPressMilliseconds);
//   …  gesture.longPressElapsed();  gesture.motion(rootX, rootY, control);  gesture.release(button);
#pragma once

#include <cstdint>
#include <optional>

namespace host::desktop {

struct GestureTiming {
  /// Holding the button this long without moving picks the widget up.
  std::uint32_t longPressMilliseconds = 500;
  /// A press this soon after the one before belongs to a double click.
  std::uint32_t doubleClickMilliseconds = 400;
  /// ... and only when it is at most this far (in points) from it.
  double doubleClickDistance = 5;
  /// A press that moves further than this (in points) is no click.
  double clickSlop = 6;
};

struct PointerPress {
  /// 1 primary, 3 secondary; others are not ours.
  unsigned button = 1;
  /// In the widget, and on the screen.
  double x = 0, y = 0, rootX = 0, rootY = 0;
  /// The event's time stamp in milliseconds (it wraps around).
  std::uint32_t time = 0;
  /// Ctrl was held, as the event's modifier state says.
  bool control = false;
  /// The toolkit already counted it as the second or third press of a multiple click.
  bool repeated = false;
  /// When it reached us, in milliseconds on the clock `actionShown` is given.
  std::int64_t receivedAt = 0;
};

struct GestureStep {
  enum class Kind { none, click, menu, move, drop };
  Kind kind = Kind::none;
  /// click: where in the widget it was pressed. move, drop: how far the pointer went on
  /// the screen since the press.
  double x = 0, y = 0;
  friend bool operator==(const GestureStep&, const GestureStep&) = default;
};

class PointerGesture {
 public:
  explicit PointerGesture(GestureTiming timing = {}) : timing_(timing) {}

  const GestureTiming& timing() const { return timing_; }

  /// `actionPending`: an action of this widget ran and its reload has not been drawn.
  GestureStep press(const PointerPress& press, bool actionPending);
  GestureStep motion(double rootX, double rootY, bool control);
  GestureStep release(unsigned button);
  /// The long-press time has passed since the last press.
  GestureStep longPressElapsed();
  /// The redraw that showed an action's result happened at `at` (see `receivedAt`).
  void actionShown(std::int64_t at) { actionShownAt_ = at; }

  /// True while the long-press timer should run.
  bool awaitingLongPress() const { return pressed_ && !dragging_ && !moved_; }
  bool dragging() const { return dragging_; }

 private:
  GestureTiming timing_;
  bool pressed_ = false;
  bool moved_ = false;
  bool dragging_ = false;
  /// This press may only drag, never click.
  bool clickBarred_ = false;
  PointerPress at_;
  double offsetX_ = 0, offsetY_ = 0;
  /// The last press that could click: a double click's second press counts from it.
  std::optional<PointerPress> lastClickablePress_;
  std::optional<std::int64_t> actionShownAt_;
};

}  // namespace host::desktop
