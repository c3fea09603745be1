// A user-facing text named by its localisation key.
//
// The key is shown as written unless the host supplies a translation for it, so a German
// literal is both the key and the text:
//
//   appintents::LocalizedStringResource title = "ToDo abhaken";
//   title.key;  // "ToDo abhaken"
#pragma once

#include <string>
#include <utility>

namespace appintents {

struct LocalizedStringResource {
  std::string key;

  LocalizedStringResource() = default;
  LocalizedStringResource(const char* text) : key(text) {}         // NOLINT: literals convert
  LocalizedStringResource(std::string text) : key(std::move(text)) {}  // NOLINT: so do texts

  friend bool operator==(const LocalizedStringResource&, const LocalizedStringResource&) = default;
};

}  // namespace appintents
