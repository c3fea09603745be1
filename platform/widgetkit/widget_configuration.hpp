// The two ways to declare a widget: with a static provider, or with a configurable one
// and its configuration intent. Both convert to the host's `Widget`.
//
//   struct ClockWidget {
//     widgetkit::Widget body() const {
//       return widgetkit::StaticConfiguration("Clock", ClockProvider{},
//                                             [](const ClockEntry& e) { return ClockView{e}; })
//           .configurationDisplayName("Uhr")
//           .description("Die Uhrzeit.")
//           .supportedFamilies({widgetkit::WidgetFamily::systemSmall})
//           .contentMarginsDisabled();
//     }
//   };
//
//   widgetkit::AppIntentConfiguration("Board", "BoardConfigIntent", BoardProvider{}, content)…
#pragma once

#include <any>
#include <atomic>
#include <chrono>
#include <concepts>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/appintents/any_intent.hpp"
#include "platform/widgetkit/timeline_provider.hpp"
#include "platform/widgetkit/widget.hpp"

namespace widgetkit {
namespace detail {

/// How long the host waits for a static provider's completion before giving up on it,
/// so one provider that never answers cannot stall the host for good.
inline constexpr std::chrono::seconds providerPatience{60};

/// Runs `start` with a completion function and waits for its first call. A second call
/// is ignored; a completion dropped without being called gives nothing.
template <class T, class Start>
std::optional<T> awaitCompletion(Start&& start) {
  auto promise = std::make_shared<std::promise<T>>();
  auto future = promise->get_future();
  auto called = std::make_shared<std::atomic<bool>>(false);
  start(std::function<void(T)>([promise = std::move(promise), called](T value) {
    if (called->exchange(true)) return;
    promise->set_value(std::move(value));
  }));
  if (future.wait_for(providerPatience) != std::future_status::ready) return std::nullopt;
  try {
    return future.get();
  } catch (const std::future_error&) {  // broken promise: the completion was dropped
    return std::nullopt;
  }
}

/// The intent held by a host-built configuration; empty = the default configuration.
template <class Intent>
std::optional<Intent> intentFrom(const WidgetConfiguration& configuration) {
  if (!configuration.has_value()) return Intent{};
  if (const auto* intent = std::any_cast<Intent>(&configuration)) return *intent;
  if constexpr (appintents::AppIntentType<Intent>) {
    // What the host builds from a stored configuration through the intent registry.
    if (const auto* any = std::any_cast<appintents::AnyIntent>(&configuration)) {
      if (const auto* typed = any->as<Intent>()) return *typed;
      return std::nullopt;
    }
  }
  if (const auto* shared = std::any_cast<std::shared_ptr<Intent>>(&configuration)) {
    if (*shared) return **shared;
  }
  if (const auto* shared = std::any_cast<std::shared_ptr<const Intent>>(&configuration)) {
    if (*shared) return **shared;
  }
  return std::nullopt;
}

/// The declaration modifiers both configurations share; each returns a changed copy.
template <class Self>
class DeclarationModifiers {
 public:
  Self configurationDisplayName(std::string name) const {
    return changed([&](WidgetDeclaration& d) { d.displayName = std::move(name); });
  }
  Self description(std::string text) const {
    return changed([&](WidgetDeclaration& d) { d.description = std::move(text); });
  }
  Self supportedFamilies(std::vector<WidgetFamily> families) const {
    return changed([&](WidgetDeclaration& d) { d.supportedFamilies = std::move(families); });
  }
  Self contentMarginsDisabled() const {
    return changed([](WidgetDeclaration& d) { d.contentMarginsDisabled = true; });
  }

 protected:
  WidgetDeclaration declaration_;

 private:
  template <class Change>
  Self changed(Change&& change) const {
    Self copy = static_cast<const Self&>(*this);
    change(copy.declaration_);
    return copy;
  }
};

template <class Entry, class Content>
std::function<std::optional<WidgetView>(const AnyTimelineEntry&)> eraseContent(Content content) {
  return [content = std::move(content)](const AnyTimelineEntry& entry) -> std::optional<WidgetView> {
    auto typed = entry.shared<Entry>();
    if (!typed) return std::nullopt;
    // A view that can share the entry takes it so, instead of a copy.
    if constexpr (std::invocable<const Content&, std::shared_ptr<const Entry>>) {
      return WidgetView(content(std::move(typed)));
    } else {
      return WidgetView(content(*typed));
    }
  };
}

}  // namespace detail

template <TimelineProvider Provider>
class StaticConfiguration : public detail::DeclarationModifiers<StaticConfiguration<Provider>> {
 public:
  using Entry = typename Provider::Entry;

  template <class Content>
    requires(std::invocable<const Content&, const Entry&> || std::invocable<const Content&, std::shared_ptr<const Entry>>)
  StaticConfiguration(std::string kind, Provider provider, Content content)
      : provider_(std::make_shared<const Provider>(std::move(provider))),
        view_(detail::eraseContent<Entry>(std::move(content))) {
    this->declaration_.kind = std::move(kind);
  }

  operator Widget() const {  // NOLINT: converts implicitly, as a widget's body returns it
    auto provider = provider_;
    Widget::Behaviour behaviour;
    behaviour.placeholder = [provider](const TimelineProviderContext& context) {
      return AnyTimelineEntry(Entry(provider->placeholder(context)));
    };
    behaviour.snapshot = [provider](const WidgetConfiguration&,
                                    const TimelineProviderContext& context) -> std::optional<AnyTimelineEntry> {
      auto entry = detail::awaitCompletion<Entry>(
          [&](EntryCompletion<Entry> done) { provider->getSnapshot(context, std::move(done)); });
      if (!entry) return std::nullopt;
      return AnyTimelineEntry(std::move(*entry));
    };
    behaviour.timeline = [provider](const WidgetConfiguration&,
                                    const TimelineProviderContext& context) -> std::optional<AnyTimeline> {
      auto timeline = detail::awaitCompletion<Timeline<Entry>>(
          [&](TimelineCompletion<Entry> done) { provider->getTimeline(context, std::move(done)); });
      if (!timeline) return std::nullopt;
      return AnyTimeline(*timeline);
    };
    behaviour.view = view_;
    return Widget(this->declaration_, std::move(behaviour));
  }

 private:
  std::shared_ptr<const Provider> provider_;
  std::function<std::optional<WidgetView>(const AnyTimelineEntry&)> view_;
};

template <AppIntentTimelineProvider Provider>
class AppIntentConfiguration : public detail::DeclarationModifiers<AppIntentConfiguration<Provider>> {
 public:
  using Entry = typename Provider::Entry;
  using Intent = typename Provider::Intent;

  /// `intentType` names the configuration intent for the host, which builds it from a
  /// widget's stored configuration.
  template <class Content>
    requires(std::invocable<const Content&, const Entry&> || std::invocable<const Content&, std::shared_ptr<const Entry>>)
  AppIntentConfiguration(std::string kind, std::string intentType, Provider provider, Content content)
      : provider_(std::make_shared<const Provider>(std::move(provider))),
        view_(detail::eraseContent<Entry>(std::move(content))) {
    this->declaration_.kind = std::move(kind);
    this->declaration_.configurationIntent = std::move(intentType);
  }

  operator Widget() const {  // NOLINT: converts implicitly, as a widget's body returns it
    auto provider = provider_;
    Widget::Behaviour behaviour;
    behaviour.placeholder = [provider](const TimelineProviderContext& context) {
      return AnyTimelineEntry(Entry(provider->placeholder(context)));
    };
    behaviour.snapshot = [provider](const WidgetConfiguration& configuration,
                                    const TimelineProviderContext& context) -> std::optional<AnyTimelineEntry> {
      auto intent = detail::intentFrom<Intent>(configuration);
      if (!intent) return std::nullopt;
      return AnyTimelineEntry(Entry(provider->snapshot(*intent, context)));
    };
    behaviour.timeline = [provider](const WidgetConfiguration& configuration,
                                    const TimelineProviderContext& context) -> std::optional<AnyTimeline> {
      auto intent = detail::intentFrom<Intent>(configuration);
      if (!intent) return std::nullopt;
      return AnyTimeline(Timeline<Entry>(provider->timeline(*intent, context)));
    };
    behaviour.view = view_;
    return Widget(this->declaration_, std::move(behaviour));
  }

 private:
  std::shared_ptr<const Provider> provider_;
  std::function<std::optional<WidgetView>(const AnyTimelineEntry&)> view_;
};

}  // namespace widgetkit
