// The view environment: values a parent hands down to everything inside it.
//
// Some values come from the host (colour scheme, rendering mode, widget family, the
// entry date relative texts are worded against); others are set by modifiers and
// inherited by texts and shapes below them (font, foreground, line limit…). Custom
// values are kept by key type, so any layer can add its own without this one knowing:
//
//   struct PaletteKey { using Value = Palette; static Value defaultValue(); };
//   view.environment<PaletteKey>(palette);            // set for everything inside
//   env.get<PaletteKey>();                             // read (default when unset)
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "platform/foundation/date.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/font.hpp"
#include "platform/ui/widget_family.hpp"

namespace ui {

/// How the lines of a multi-line text line up with each other.
enum class TextAlignment { leading, center, trailing };

/// Translations of localisation keys; a key without an entry is shown as written.
using Translations = std::map<std::string, std::string>;

class EnvironmentValues {
 public:
  ColorScheme colorScheme = ColorScheme::light;
  WidgetRenderingMode widgetRenderingMode = WidgetRenderingMode::fullColor;
  WidgetFamily widgetFamily = WidgetFamily::systemSmall;
  /// The moment relative date texts are worded against (the entry date).
  std::optional<foundation::Date> referenceDate;
  std::shared_ptr<const Translations> translations;

  // Inherited by the texts, symbols and shapes inside.
  std::optional<Font> font = std::nullopt;
  std::optional<Paint> foregroundStyle = std::nullopt;
  /// Maximum number of lines of a text; none means unlimited.
  std::optional<int> lineLimit = std::nullopt;
  TextAlignment multilineTextAlignment = TextAlignment::leading;
  double minimumScaleFactor = 1;
  /// A text proposed less than its first word (with "…" when more follows) takes that
  /// width anyway, so a row too narrow for it grows past its offer instead.
  bool keepsFirstWord = false;
  double tracking = 0;
  /// Product of every opacity modifier above.
  double opacity = 1;
  /// Inside a `widgetAccentable()` view.
  bool accentable = false;
  /// Inside a view marked for the numeric text transition.
  bool numericTextTransition = false;

  template <class Key>
  typename Key::Value get() const {
    auto it = custom_.find(std::type_index(typeid(Key)));
    if (it == custom_.end()) return Key::defaultValue();
    return *static_cast<const typename Key::Value*>(it->second.get());
  }
  template <class Key>
  void set(typename Key::Value value) {
    custom_[std::type_index(typeid(Key))] =
        std::make_shared<const typename Key::Value>(std::move(value));
  }

  /// The font texts use when they set none.
  Font effectiveFont() const { return font.value_or(Font::system(13)); }
  /// The paint texts and shapes use when they set none.
  Paint effectiveForeground() const { return foregroundStyle.value_or(Paint{Color::primary()}); }

 private:
  std::map<std::type_index, std::shared_ptr<const void>> custom_;
};

/// A change a modifier makes to the environment of the views inside it.
using EnvironmentChange = std::function<void(EnvironmentValues&)>;

}  // namespace ui
