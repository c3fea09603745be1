// How a Projects widget is configured: one project, or none for the overview.
//
//   ProjectConfigIntent{}.project.value();  // std::nullopt: the overview
#pragma once

#include <string_view>
#include <tuple>

#include "intents/project_entity.hpp"
#include "platform/appintents/app_intent.hpp"

namespace velloquin {

struct ProjectConfigIntent : appintents::WidgetConfigurationIntent {
  static constexpr std::string_view typeName = "ProjectConfigIntent";
  static const appintents::LocalizedStringResource& title() {
    static const appintents::LocalizedStringResource text = "Projekte";
    return text;
  }

  appintents::IntentParameter<std::optional<ProjectEntity>> project{
      {.name = "project", .title = "Projekt (leer = Übersicht)"}};

  static auto parameters() { return std::tuple{&ProjectConfigIntent::project}; }
};

}  // namespace velloquin
