// The one table of named symbol images: each symbol name the widgets use, mapped to a
// ligature of the Material Icons font that draws it.
//
//   ui::symbolLigature("sun.max");        // "light_mode"
//   ui::symbolLigature("no.such.name");   // none: drawn as an empty box
//   for (auto& [name, ligature] : ui::symbolTable()) check(name);
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

const std::map<std::string, std::string, std::less<>>& symbolTable();

std::optional<std::string> symbolLigature(std::string_view name);

}  // namespace ui
