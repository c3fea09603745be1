// A widget as the host sees it: its declaration, and its provider and content behind
// one type-erased face. Widgets are made with `StaticConfiguration` or
// `AppIntentConfiguration` (widget_configuration.hpp), which convert to `Widget`.
//
//   widgetkit::Widget widget = ClockWidget{}.body();
//   auto context = widgetkit::TimelineProviderContext::make(widgetkit::WidgetFamily::systemSmall);
//   if (auto timeline = widget.timeline({}, context)) {
//     auto view = widget.view(*timeline->entry(foundation::Date::now()));
//   }
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/widgetkit/timeline.hpp"
#include "platform/widgetkit/timeline_entry.hpp"
#include "platform/widgetkit/timeline_provider_context.hpp"
#include "platform/widgetcenter/widget_family.hpp"
#include "platform/widgetkit/widget_view.hpp"

namespace widgetkit {

/// What a widget tells the host about itself.
struct WidgetDeclaration {
  /// Unique within the bundle; reload requests and the installed list name widgets by it.
  std::string kind;
  std::string displayName;
  std::string description;
  std::vector<WidgetFamily> supportedFamilies{allWidgetFamilies.begin(), allWidgetFamilies.end()};
  /// The configuration intent's type name; absent for a widget without configuration.
  std::optional<std::string> configurationIntent;
  /// True when the host adds no margins of its own around the content.
  bool contentMarginsDisabled = false;
};

class Widget {
 public:
  /// The widget's behaviour with its types erased; absent results mean the provider gave
  /// nothing (it never completed) or the configuration was not this widget's.
  struct Behaviour {
    std::function<AnyTimelineEntry(const TimelineProviderContext&)> placeholder;
    std::function<std::optional<AnyTimelineEntry>(const WidgetConfiguration&, const TimelineProviderContext&)>
        snapshot;
    std::function<std::optional<AnyTimeline>(const WidgetConfiguration&, const TimelineProviderContext&)> timeline;
    std::function<std::optional<WidgetView>(const AnyTimelineEntry&)> view;
  };

  Widget(WidgetDeclaration declaration, Behaviour behaviour)
      : declaration_(std::move(declaration)), behaviour_(std::move(behaviour)) {}

  const WidgetDeclaration& declaration() const { return declaration_; }
  const std::string& kind() const { return declaration_.kind; }
  bool supports(WidgetFamily family) const;

  /// Shown while the widget loads; made from sample data, never fails.
  AnyTimelineEntry placeholder(const TimelineProviderContext& context) const;
  /// One entry for a quick look (e.g. the widget gallery, `context.isPreview`).
  std::optional<AnyTimelineEntry> snapshot(const WidgetConfiguration& configuration,
                                           const TimelineProviderContext& context) const;
  std::optional<AnyTimeline> timeline(const WidgetConfiguration& configuration,
                                      const TimelineProviderContext& context) const;
  /// The content for one of this widget's entries; absent for another widget's entry.
  std::optional<WidgetView> view(const AnyTimelineEntry& entry) const;

 private:
  WidgetDeclaration declaration_;
  Behaviour behaviour_;
};

}  // namespace widgetkit
