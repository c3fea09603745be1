// The folder an application group shares among its programs:
// ${XDG_DATA_HOME:-$HOME/.local/share}/group-containers/<group>.
//
// The lookup creates nothing. It refuses group identifiers that are not one plain path
// component, so no identifier can point outside the containers folder.
//
//   if (auto folder = foundation::containerURL("group.example")) read(*folder / "file");
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace foundation {

/// The container folder of `groupIdentifier`, or std::nullopt when the identifier is empty,
/// ".", "..", contains "/" or NUL, or when neither XDG_DATA_HOME nor HOME gives a home.
std::optional<std::filesystem::path> containerURL(std::string_view groupIdentifier);

/// Whether `name` can stand as one file name inside a folder without leaving it.
bool isSafePathComponent(std::string_view name);

}  // namespace foundation
