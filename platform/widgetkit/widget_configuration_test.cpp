/*
 * Tests that a StaticConfiguration or an AppIntentConfiguration turns a provider and a content
 * function into a Widget, covering its declaration, its placeholder, snapshot and timeline answers
 * as type-erased entries, and the views drawn from them. NoteProvider answers through completions,
 * and its Answer setting makes it answer once, twice, never or from a detached thread. That lets
 * the tests check that the widget keeps the first answer and gives nothing when the completion is
 * dropped. BoardProvider returns its values directly and reads an intent, so every form of
 * WidgetConfiguration can be fed to it. Views are checked by laying them out and reading their
 * first text element.
 */
#include "platform/widgetkit/widget_configuration.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/ui/render/render_options.hpp"
#include "platform/ui/ui.hpp"
#include "platform/widgetkit/widget_bundle.hpp"

namespace widgetkit {
namespace {

using foundation::Date;

// Entry type shared by both providers; BoardProvider leaves family unset, so its entries carry
// systemSmall.
struct NoteEntry {
  Date date;
  std::string text;
  WidgetFamily family = WidgetFamily::systemSmall;
};

// Content of both widgets: a single text view, so the drawn text is exactly the string given.
ui::View NoteView(const std::string& shown) { return ui::Text(shown); }

/// The first text the view draws.
std::string firstText(const ui::Element& element) {
  // Pre-order search: a text element answers with its own text; an empty result from a child is
  // skipped and the next child is tried, and a subtree without text gives "".
  if (element.kind == ui::ElementKind::text) return element.text;
  for (const auto& child : element.children) {
    if (auto text = firstText(child); !text.empty()) return text;
  }
  return "";
}

std::string drawnText(const ui::View& view) {
  // Lays the view out with default render options and searches the laid-out root.
  return firstText(ui::layoutWidget(view, ui::RenderOptions{}).root);
}

// How the static provider answers its completions.
enum class Answer { once, twice, never, fromAnotherThread };

// Completion-based provider; `answer` decides how `respond` calls the completion, once by default.
struct NoteProvider {
  using Entry = NoteEntry;
  Answer answer = Answer::once;

  Entry placeholder(const TimelineProviderContext& context) const { return {Date{0}, "Beispiel", context.family}; }

  void getSnapshot(const TimelineProviderContext& context, EntryCompletion<Entry> done) const {
    // The text depends on isPreview, so a test can see that the context reached the provider; the
    // date-99 "spät" entry only arrives as the ignored second answer under Answer::twice.
    respond(std::move(done), Entry{Date{10}, context.isPreview ? "Vorschau" : "Schnappschuss", context.family},
            Entry{Date{99}, "spät"});
  }

  void getTimeline(const TimelineProviderContext& context, TimelineCompletion<Entry> done) const {
    // Entries are listed out of date order, and the test below expects the date-10 entry first;
    // under Answer::twice the late answer is an empty, default-built timeline.
    respond(std::move(done), Timeline<Entry>{{{Date{20}, "zweite", context.family}, {Date{10}, "erste", context.family}},
                                             TimelineReloadPolicy::after(Date{3600})});
  }

  // `late` is what a second, ignored answer would carry.
  template <class Value>
  void respond(std::function<void(Value)> done, Value value, Value late = {}) const {
    switch (answer) {
      case Answer::once: done(value); break;
      case Answer::twice:
        done(value);
        done(late);
        break;
      case Answer::never: break;
      // The thread copies `done` and `value` and is detached, so the answer can arrive after
      // `respond` and the snapshot or timeline call has returned.
      case Answer::fromAnotherThread: std::thread([done, value] { done(value); }).detach(); break;
    }
  }
};

Widget noteWidget(Answer answer) {
  // The content closure draws only the entry's text and ignores its date and family.
  return StaticConfiguration("Notiz", NoteProvider{answer}, [](const NoteEntry& e) { return NoteView(e.text); })
      .configurationDisplayName("Notiz")
      .description("Eine Notiz.")
      .supportedFamilies({WidgetFamily::systemSmall, WidgetFamily::systemMedium})
      .contentMarginsDisabled();
}

std::string shown(const Widget& widget, const AnyTimelineEntry& entry) {
  auto view = widget.view(entry);
  // A refused entry gives a marker string, so the equality check fails with a readable value.
  if (!view) return "<no view>";
  return drawnText(*view);
}

TEST(StaticConfiguration, DeclaresWhatTheModifiersSay) {
  const Widget widget = noteWidget(Answer::once);
  const auto& d = widget.declaration();
  EXPECT_EQ(d.kind, "Notiz");
  EXPECT_EQ(d.displayName, "Notiz");
  EXPECT_EQ(d.description, "Eine Notiz.");
  // A static configuration declares no configuration intent.
  EXPECT_EQ(d.configurationIntent, std::nullopt);
  EXPECT_TRUE(d.contentMarginsDisabled);
  EXPECT_TRUE(widget.supports(WidgetFamily::systemMedium));
  // Only the two families passed to supportedFamilies are supported.
  EXPECT_FALSE(widget.supports(WidgetFamily::systemLarge));
}

TEST(StaticConfiguration, PassesTheContextAndDrawsItsEntries) {
  const Widget widget = noteWidget(Answer::once);
  // isPreview is true, so the snapshot must read "Vorschau", not "Schnappschuss".
  const auto context = TimelineProviderContext::make(WidgetFamily::systemMedium, /*isPreview=*/true);

  EXPECT_EQ(shown(widget, widget.placeholder(context)), "Beispiel");
  // An empty configuration; the static widget ignores it anyway.
  auto snapshot = widget.snapshot({}, context);
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(shown(widget, *snapshot), "Vorschau");
  // as<NoteEntry>() recovers the typed entry, showing the context's family came through.
  EXPECT_EQ(snapshot->as<NoteEntry>()->family, WidgetFamily::systemMedium);

  auto timeline = widget.timeline({}, context);
  ASSERT_TRUE(timeline);
  ASSERT_EQ(timeline->entries().size(), 2u);
  EXPECT_EQ(shown(widget, timeline->entries()[0]), "erste");
  // TimelineReloadPolicy::after(Date{3600}) surfaces as the reload date.
  EXPECT_EQ(timeline->reloadDate(), Date{3600});
}

TEST(StaticConfiguration, TakesTheFirstAnswerFromAnyThreadAndNothingWhenNoneComes) {
  const auto context = TimelineProviderContext::make(WidgetFamily::systemSmall);

  const Widget twice = noteWidget(Answer::twice);
  // The first answer "Schnappschuss" wins over "spät"; for the timeline, two entries rather than
  // the late empty timeline show the same.
  EXPECT_EQ(twice.snapshot({}, context)->as<NoteEntry>()->text, "Schnappschuss");
  EXPECT_EQ(twice.timeline({}, context)->entries().size(), 2u);

  const Widget threaded = noteWidget(Answer::fromAnotherThread);
  // The answer comes from a detached thread after `respond` returns, and the widget still delivers
  // it.
  EXPECT_EQ(threaded.snapshot({}, context)->as<NoteEntry>()->text, "Schnappschuss");
  EXPECT_EQ(threaded.timeline({}, context)->entries().size(), 2u);

  // The completion is dropped unused, so waiting ends at once with nothing.
  const Widget silent = noteWidget(Answer::never);
  EXPECT_EQ(silent.snapshot({}, context), std::nullopt);
  EXPECT_EQ(silent.timeline({}, context), std::nullopt);
}

// Default intent value, used when the configuration is empty.
struct BoardIntent {
  std::string board = "alle";
};

// Synchronous provider: snapshot and timeline return their values directly and take the intent.
struct BoardProvider {
  using Entry = NoteEntry;
  using Intent = BoardIntent;
  Entry placeholder(const TimelineProviderContext&) const { return {Date{0}, "Beispiel"}; }
  Entry snapshot(const Intent& intent, const TimelineProviderContext&) const { return {Date{1}, intent.board}; }
  Timeline<Entry> timeline(const Intent& intent, const TimelineProviderContext&) const {
    // A never() reload policy, so reloadDate() is expected to be nullopt.
    return {{{Date{2}, intent.board}}, TimelineReloadPolicy::never()};
  }
};

Widget boardWidget() {
  // "BoardIntent" is the intent name the declaration reports; the content prefixes "Tafel ".
  return AppIntentConfiguration("Tafel", "BoardIntent", BoardProvider{},
                                [](const NoteEntry& e) { return NoteView("Tafel " + e.text); })
      .configurationDisplayName("Tafel");
}

TEST(AppIntentConfiguration, UsesTheGivenConfigurationOrTheDefault) {
  const Widget widget = boardWidget();
  const auto context = TimelineProviderContext::make(WidgetFamily::systemLarge);
  EXPECT_EQ(widget.declaration().configurationIntent, "BoardIntent");
  // No supportedFamilies modifier here, and the declaration lists four families.
  EXPECT_EQ(widget.declaration().supportedFamilies.size(), 4u);

  struct Case {
    const char* name;
    WidgetConfiguration configuration;
    std::optional<std::string> board;
  };
  // A plain intent, a shared_ptr and a shared_ptr to const are all read; a null shared_ptr or a
  // value of another type gives no snapshot or timeline at all, not the default.
  const Case cases[] = {
      {"empty = default", {}, "alle"},
      {"intent", BoardIntent{"Uni"}, "Uni"},
      {"shared intent", std::make_shared<BoardIntent>(BoardIntent{"Haus"}), "Haus"},
      {"shared const intent", std::make_shared<const BoardIntent>(BoardIntent{"Job"}), "Job"},
      {"null shared intent", std::shared_ptr<BoardIntent>{}, std::nullopt},
      {"another widget's configuration", std::string("Uni"), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto snapshot = widget.snapshot(c.configuration, context);
    auto timeline = widget.timeline(c.configuration, context);
    // Snapshot and timeline must both be present or both be absent, as the case expects.
    ASSERT_EQ(snapshot.has_value(), c.board.has_value());
    ASSERT_EQ(timeline.has_value(), c.board.has_value());
    if (!c.board) continue;
    EXPECT_EQ(snapshot->as<NoteEntry>()->text, *c.board);
    EXPECT_EQ(timeline->entries().front().as<NoteEntry>()->text, *c.board);
    EXPECT_EQ(timeline->reloadDate(), std::nullopt);
  }
}

TEST(WidgetBundle, KeepsOrderAndFindsByKind) {
  const WidgetBundle bundle{{noteWidget(Answer::once), boardWidget()}};
  ASSERT_EQ(bundle.widgets().size(), 2u);
  EXPECT_EQ(bundle.widgets()[0].kind(), "Notiz");
  EXPECT_EQ(bundle.widgets()[1].kind(), "Tafel");

  const Widget* board = bundle.widget("Tafel");
  ASSERT_NE(board, nullptr);
  // Lookup by kind is case-sensitive.
  EXPECT_EQ(bundle.widget("tafel"), nullptr);

  // Each widget draws its own entries and refuses another's.
  const auto context = TimelineProviderContext::make(WidgetFamily::systemSmall);
  // An empty configuration gives the default board "alle", drawn as "Tafel alle".
  const auto boardEntry = *board->snapshot({}, context);
  auto view = board->view(boardEntry);
  ASSERT_TRUE(view);
  EXPECT_EQ(drawnText(*view), "Tafel alle");
  struct Other {
    Date date;
  };
  // An entry of an unrelated type gets no view from this widget.
  EXPECT_EQ(board->view(AnyTimelineEntry(Other{Date{0}})), std::nullopt);
}

}  // namespace
}  // namespace widgetkit
