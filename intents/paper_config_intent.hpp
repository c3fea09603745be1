// How a paper widget is configured: one paper, or none to follow the latest. Registered
// for paper widgets; this extension declares none itself.
//
//   PaperConfigIntent{}.paper.value();  // std::nullopt
#pragma once

#include <string_view>
#include <tuple>

#include "intents/paper_entity.hpp"
#include "platform/appintents/app_intent.hpp"

namespace velloquin {

struct PaperConfigIntent : appintents::WidgetConfigurationIntent {
  static constexpr std::string_view typeName = "PaperConfigIntent";
  static const appintents::LocalizedStringResource& title() {
    static const appintents::LocalizedStringResource text = "Arbeiten";
    return text;
  }

  appintents::IntentParameter<std::optional<PaperEntity>> paper{
      {.name = "paper", .title = "Arbeit (leer = automatisch)"}};

  static auto parameters() { return std::tuple{&PaperConfigIntent::paper}; }
};

}  // namespace velloquin
