/*
 * Drives PointerGesture through scripted inputs and compares the steps that are not none. Builder
 * functions make the press, motion, release, long-press and action-shown inputs, and play feeds
 * them in order to one fresh gesture. State such as the last clickable press therefore carries
 * across the presses of a case. Screen coordinates are the widget's plus 100, so a move offset is
 * the motion target minus the press's screen point.
 */
#include "host/desktop/pointer_gesture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host::desktop {
namespace {

using Kind = GestureStep::Kind;

/// One input to the gesture: a press, a motion, a release or the long-press timer.
struct Input {
  enum class Type { press, motion, release, longPress, actionShown } type;
  // Also carries the other inputs: motion reads rootX and rootY, release reads the button, and
  // actionShown reads the time.
  PointerPress press{};
  bool pending = false;
  bool control = false;
};

// receivedAt is set to the time stamp, so press times and shown times are on one clock in these
// cases.
Input press(double x, double y, std::uint32_t time, bool pending = false) {
  return {Input::Type::press, PointerPress{1, x, y, x + 100, y + 100, time, false, false, time}, pending};
}
// Ctrl set; receivedAt stays 0.
Input controlPress(double x, double y, std::uint32_t time) {
  return {Input::Type::press, PointerPress{1, x, y, x + 100, y + 100, time, true, false}};
}
// Marked as repeated, the toolkit's double-click event, which press ignores outright.
Input doublePress(std::uint32_t time) {
  return {Input::Type::press, PointerPress{1, 10, 10, 110, 110, time, false, true}};
}
// Time 0: a right press never touches the double-click state.
Input rightPress(double x, double y) { return {Input::Type::press, PointerPress{3, x, y, x + 100, y + 100, 0}}; }
Input motionTo(double rootX, double rootY, bool control = false) {
  return {Input::Type::motion, PointerPress{1, 0, 0, rootX, rootY, 0}, false, control};
}
Input release(unsigned button = 1) { return {Input::Type::release, PointerPress{button}}; }
Input longPress() { return {Input::Type::longPress}; }
/// The action's result was drawn at `time`.
Input shown(std::uint32_t time) { return {Input::Type::actionShown, PointerPress{1, 0, 0, 0, 0, time}}; }

struct Case {
  std::string name;
  std::vector<Input> inputs;
  /// Every step that is not `none`, in order.
  std::vector<GestureStep> expected;
};

// A new gesture for each script, so no state leaks between cases.
std::vector<GestureStep> play(const std::vector<Input>& inputs) {
  PointerGesture gesture;
  std::vector<GestureStep> steps;
  for (const auto& input : inputs) {
    GestureStep step;
    switch (input.type) {
      case Input::Type::press: step = gesture.press(input.press, input.pending); break;
      case Input::Type::motion: step = gesture.motion(input.press.rootX, input.press.rootY, input.control); break;
      case Input::Type::release: step = gesture.release(input.press.button); break;
      case Input::Type::longPress: step = gesture.longPressElapsed(); break;
      case Input::Type::actionShown: gesture.actionShown(input.press.time); break;
    }
    if (step.kind != Kind::none) steps.push_back(step);
  }
  return steps;
}

// Worked numbers with the default timing. A press at screen 140,130 then motion to 144,133 moves
// 5, within the slop of 6, so it clicks; motion to 150,130 moves 10, so it does not. The slow
// double click is 450 apart, under 400 plus a quarter (500), and 3.6 away, so it is barred.
TEST(PointerGesture, TurnsPointerInputIntoOneActionAtMost) {
  // Steady clicks 350 apart: 1350 is barred, 1700 is 700 after the last clickable press at 1000
  // and clicks, and 2050 and 2400 repeat this, giving three clicks. Wrapped stamps: 0x50 minus
  // 0xffffff00 is 336 unsigned, under 500. A press at 1600 after shown at 1300 is 300 after it,
  // within 400, so it is barred; after shown at 1130 it is 470, so it clicks.
  const std::vector<Case> cases = {
      {"a press and release clicks where it was pressed", {press(40, 30, 1000), release()}, {{Kind::click, 40, 30}}},
      {"a small wobble is still a click", {press(40, 30, 1000), motionTo(144, 133), release()}, {{Kind::click, 40, 30}}},
      {"moving further than the slop is no click", {press(40, 30, 1000), motionTo(150, 130), release()}, {}},
      {"the second press of a double click does nothing, whatever moved in under it",
       {press(10, 10, 1000), release(), press(10, 10, 1150), doublePress(1150), release()},
       {{Kind::click, 10, 10}}},
      {"a second press farther away than the double-click distance is a click of its own",
       {press(10, 10, 1000), release(), press(10, 40, 1150), release()},
       {{Kind::click, 10, 10}, {Kind::click, 10, 40}}},
      {"steady clicks slower than a double click: an ignored press starts no new double click",
       {press(10, 10, 1000), release(), press(10, 10, 1350), release(), press(10, 10, 1700), release(),
        press(10, 10, 2050), release(), press(10, 10, 2400), release()},
       {{Kind::click, 10, 10}, {Kind::click, 10, 10}, {Kind::click, 10, 10}}},
      {"a press ignored while pending starts no double click",
       {press(10, 10, 1000, true), release(), press(10, 10, 1300), release()},
       {{Kind::click, 10, 10}}},
      {"a far second press right after the result was drawn still does nothing",
       {press(10, 10, 1000), release(), shown(1100), press(10, 40, 1200), release()},
       {{Kind::click, 10, 10}}},
      {"a triple click is still one click",
       {press(10, 10, 1000), release(), press(10, 10, 1150), release(), press(10, 10, 1300), release()},
       {{Kind::click, 10, 10}}},
      {"a slow double click, a little over the double-click time, is still one click",
       {press(10, 10, 1000), release(), press(12, 13, 1450), release()},
       {{Kind::click, 10, 10}}},
      {"a press well after the double-click time clicks again",
       {press(10, 10, 1000), release(), press(10, 40, 1500), release()},
       {{Kind::click, 10, 10}, {Kind::click, 10, 40}}},
      {"time stamps that wrapped around still count as soon",
       {press(10, 10, 0xffffff00u), release(), press(10, 10, 0x50), release()},
       {{Kind::click, 10, 10}}},
      {"a press while an action is pending does nothing", {press(10, 10, 1000, true), release()}, {}},
      {"a press soon after the action's result moved rows in under it does nothing",
       {press(10, 10, 1000), release(), shown(1300), press(10, 10, 1600), release()},
       {{Kind::click, 10, 10}}},
      {"a deliberate second click once the result was seen clicks",
       {press(10, 10, 1000), release(), shown(1130), press(10, 40, 1600), release()},
       {{Kind::click, 10, 10}, {Kind::click, 10, 40}}},
      {"the right button opens the menu", {rightPress(5, 6), release(3)}, {{Kind::menu, 5, 6}}},
      {"the right button during a left press is ignored", {press(5, 6, 10), rightPress(5, 6), release()},
       {{Kind::click, 5, 6}}},
      {"a long press picks the widget up and drops it where the pointer went",
       {press(40, 30, 1000), longPress(), motionTo(160, 150), motionTo(200, 170), release()},
       {{Kind::move, 20, 20}, {Kind::move, 60, 40}, {Kind::drop, 60, 40}}},
      {"the long-press timer after the pointer moved away picks nothing up",
       {press(40, 30, 1000), motionTo(200, 200), longPress(), motionTo(210, 210), release()},
       {}},
      {"Ctrl at the press drags at once", {controlPress(0, 0, 1000), motionTo(130, 90), release()},
       {{Kind::move, 30, -10}, {Kind::drop, 30, -10}}},
      {"Ctrl seen only while moving drags too", {press(0, 0, 1000), motionTo(101, 101, true), motionTo(150, 100, true), release()},
       {{Kind::move, 1, 1}, {Kind::move, 50, 0}, {Kind::drop, 50, 0}}},
      {"a pending action does not stop dragging", {press(0, 0, 1000, true), longPress(), motionTo(110, 100), release()},
       {{Kind::move, 10, 0}, {Kind::drop, 10, 0}}},
      {"the second press of a double click may still drag",
       {press(0, 0, 1000), release(), press(0, 0, 1100), longPress(), motionTo(100, 120), release()},
       {{Kind::click, 0, 0}, {Kind::move, 0, 20}, {Kind::drop, 0, 20}}},
      {"a release without a press does nothing", {release(), motionTo(300, 300), release()}, {}},
      {"the middle button does nothing", {{Input::Type::press, PointerPress{2, 1, 1, 1, 1, 1000}}, release(2)}, {}},
  };
  // Each case's name is printed when it fails, since all cases share one test.
  for (const auto& c : cases) EXPECT_EQ(play(c.inputs), c.expected) << c.name;
}

// A motion of 20 passes the slop of 6, so the press counts as moved and the timer stops. A press
// with Ctrl is dragging from the start.
TEST(PointerGesture, RunsTheLongPressTimerOnlyWhileItCanStillPickUp) {
  PointerGesture gesture;
  EXPECT_FALSE(gesture.awaitingLongPress());
  gesture.press(PointerPress{1, 0, 0, 0, 0, 1000}, false);
  EXPECT_TRUE(gesture.awaitingLongPress());
  gesture.motion(20, 0, false);
  EXPECT_FALSE(gesture.awaitingLongPress()) << "moved away: a swipe, no pick-up";
  gesture.release(1);
  gesture.press(PointerPress{1, 0, 0, 0, 0, 5000, true}, false);
  EXPECT_FALSE(gesture.awaitingLongPress()) << "Ctrl picked it up already";
  EXPECT_TRUE(gesture.dragging());
}

}  // namespace
}  // namespace host::desktop
