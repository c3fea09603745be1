// The folder an application group shares among its programs:
// ${XDG_DATA_HOME:-$HOME/.local/share}/group-containers/<group>.
//
// The lookup creates nothing. It refuses group identifiers that are not one plain path
// component, so no identifier can point outside the containers folder.
//
// A host that runs a private demonstration sends every container of the process to a
// scratch folder for as long as a `ContainerRedirect` lives; nothing else changes where
// the containers are.
//
//   if (auto folder = foundation::containerURL("group.example")) read(*folder / "file");
//   { foundation::ContainerRedirect demo("/run/user/1000/app/demo-42"); … }
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace foundation {

/// The container folder of `groupIdentifier`, or std::nullopt when the identifier is empty,
/// ".", "..", contains "/" or NUL, or when neither XDG_DATA_HOME nor HOME gives a home.
std::optional<std::filesystem::path> containerURL(std::string_view groupIdentifier);

/// While alive, `containerURL` answers `folder` for every valid group identifier. One at a
/// time; the previous answer returns when it ends. Lookups from other threads are safe,
/// but a thread that may still write must have ended before the redirect does.
class ContainerRedirect {
 public:
  explicit ContainerRedirect(std::filesystem::path folder);
  ~ContainerRedirect();
  ContainerRedirect(const ContainerRedirect&) = delete;
  ContainerRedirect& operator=(const ContainerRedirect&) = delete;

 private:
  std::optional<std::filesystem::path> previous_;
};

/// Whether `name` can stand as one file name inside a folder without leaving it.
bool isSafePathComponent(std::string_view name);

}  // namespace foundation
