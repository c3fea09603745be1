// German wording of the system errors the widget centre can meet, for messages a user
// reads ("Der Ordner … kann nicht angelegt werden: keine Berechtigung").
//
//   widgetkit::systemErrorText(EACCES);   // "keine Berechtigung"
#pragma once

#include <string>

namespace widgetkit {

std::string systemErrorText(int code);

}  // namespace widgetkit
