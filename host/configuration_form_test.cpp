// The rows of the edit dialog follow the configuration intent: one per parameter in
// declaration order with its title, the right control, the choices in order and the
// value the widget has (stored, default, the query's default result, or the query's
// placeholder for a stored choice that is gone).
#include "host/configuration_form.hpp"

#include <gtest/gtest.h>

#include <tuple>

#include "platform/appintents/app_enum.hpp"
#include "platform/appintents/app_intent.hpp"

namespace host {
namespace {

// Its two cases get ids and titles from the `AppEnumDefinition` below; the shelf row's choices
// follow them.
enum class Shelf { oben, unten };

// An entity whose query suggests, looks up, searches and has a default result; the book row is
// built from it.
struct Book {
  static constexpr std::string_view typeName = "FormBook";
  struct Query {
    // Only "b1" and "b2" exist; any other id resolves to a stand-in titled "Buch".
    std::vector<Book> suggestedEntities() const { return {{"b1", "Faust"}, {"b2", "Woyzeck"}}; }
    // Returns one book per requested id, in request order: the suggested book with that id, or
    // else that id with the title "Buch". E.g. {"b9"} gives {"b9", "Buch"}.
    std::vector<Book> entities(const std::vector<std::string>& ids) const {
      std::vector<Book> found;
      for (const auto& id : ids) {
        Book book{id, "Buch"};
        for (const auto& b : suggestedEntities()) {
          if (b.id == id) book = b;
        }
        found.push_back(book);
      }
      return found;
    }
    // Ignores the text and returns every suggestion. `Shelfmark`'s query has no such method, and
    // the tests expect only the book row to be searchable.
    std::vector<Book> entitiesMatching(std::string_view) const { return suggestedEntities(); }
    // "b2" is why the book row has the value "b2" when nothing is stored.
    std::optional<Book> defaultResult() const { return Book{"b2", "Woyzeck"}; }
  };
  using DefaultQuery = Query;
  static const appintents::TypeDisplayRepresentation& typeDisplayRepresentation() {
    static const appintents::TypeDisplayRepresentation type{"Buch"};
    return type;
  }
  std::string id;
  std::string title;
  // The subtitle "Drama" becomes the third field of every book choice.
  appintents::DisplayRepresentation displayRepresentation() const { return {title, "Drama"}; }
  friend bool operator==(const Book&, const Book&) = default;
};

// Its query has neither search nor a default result, so the mark row is expected to have no value,
// no selection and no search.
struct Shelfmark {
  static constexpr std::string_view typeName = "FormShelfmark";
  struct Query {
    std::vector<Shelfmark> suggestedEntities() const { return {{"s1"}}; }
    std::vector<Shelfmark> entities(const std::vector<std::string>& ids) const {
      std::vector<Shelfmark> found;
      for (const auto& id : ids) found.push_back({id});
      return found;
    }
  };
  using DefaultQuery = Query;
  static const appintents::TypeDisplayRepresentation& typeDisplayRepresentation() {
    static const appintents::TypeDisplayRepresentation type{"Signatur"};
    return type;
  }
  std::string id;
  // The id serves as the title; there is no subtitle.
  appintents::DisplayRepresentation displayRepresentation() const { return {id, std::nullopt}; }
  friend bool operator==(const Shelfmark&, const Shelfmark&) = default;
};

}  // namespace
}  // namespace host

// Makes `Shelf` an app enum; the order of `cases` is the order of the menu choices.
template <>
struct appintents::AppEnumDefinition<host::Shelf> {
  static constexpr std::string_view typeName = "FormShelf";
  static TypeDisplayRepresentation typeDisplayRepresentation() { return {"Regal"}; }
  static std::vector<AppEnumCase<host::Shelf>> cases() {
    return {{host::Shelf::oben, "oben", {"Oberes Fach", std::nullopt}},
            {host::Shelf::unten, "unten", {"Unteres Fach", std::nullopt}}};
  }
};

namespace host {
namespace {

struct ReadingConfigIntent : appintents::WidgetConfigurationIntent {
  static constexpr std::string_view typeName = "ReadingConfigIntent";
  static const appintents::LocalizedStringResource& title() {
    static const appintents::LocalizedStringResource text = "Lesen";
    return text;
  }
  // With nothing stored, the default `unten` gives the row value "unten".
  appintents::IntentParameter<Shelf> shelf{{.name = "shelf", .title = "Fach", .defaultValue = Shelf::unten}};
  // No default of its own: with nothing stored, the row takes the query's default result.
  appintents::IntentParameter<std::optional<Book>> book{{.name = "book", .title = "Buch"}};
  appintents::IntentParameter<bool> aloud{{.name = "aloud", .title = "Vorlesen", .defaultValue = true}};
  // The stepper's range 1..50 becomes the row's minimum and maximum.
  appintents::IntentParameter<std::int64_t> pages{{.name = "pages",
                                                   .title = "Seiten",
                                                   .defaultValue = 10,
                                                   .controlStyle = appintents::IntControlStyle::stepper,
                                                   .inclusiveRange = std::pair<std::int64_t, std::int64_t>{1, 50}}};
  appintents::IntentParameter<std::optional<Shelfmark>> mark{{.name = "mark", .title = "Signatur"}};
  // A plain string without a default: text control, no value, not optional.
  appintents::IntentParameter<std::string> note{{.name = "note", .title = "Notiz"}};
  // The order of this tuple is the order of the form's rows.
  static auto parameters() {
    return std::tuple{&ReadingConfigIntent::shelf, &ReadingConfigIntent::book, &ReadingConfigIntent::aloud,
                      &ReadingConfigIntent::pages, &ReadingConfigIntent::mark, &ReadingConfigIntent::note};
  }
};

class ConfigurationFormTest : public testing::Test {
 protected:
  // Every test builds its forms from this fixture registry, filled here with both entity types and
  // the intent.
  void SetUp() override {
    registry.registerEntity<Book>();
    registry.registerEntity<Shelfmark>();
    registry.registerIntent<ReadingConfigIntent>();
  }
  // On failure it records a non-fatal failure with the error message and returns an empty form, so
  // later checks on the rows fail rather than the test crashing.
  ConfigurationForm form(const appintents::ParameterAssignments& stored) {
    auto built = configurationForm(registry, "ReadingConfigIntent", stored);
    EXPECT_TRUE(built) << (built ? "" : built.error().message);
    return built ? built.value() : ConfigurationForm{};
  }
  appintents::IntentRegistry registry;
};

TEST_F(ConfigurationFormTest, OneRowPerParameterInDeclarationOrderWithItsControl) {
  const auto f = form({});
  EXPECT_EQ(f.title, "Lesen");
  struct Expected {
    std::string name;
    std::string title;
    FormControl control;
    bool optional;
    std::optional<std::string> value;
  };
  const Expected expected[] = {
      {"shelf", "Fach", FormControl::menu, false, "unten"},
      {"book", "Buch", FormControl::entityList, true, "b2"},  // the query's default result
      {"aloud", "Vorlesen", FormControl::toggle, false, "true"},
      {"pages", "Seiten", FormControl::stepper, false, "10"},
      {"mark", "Signatur", FormControl::entityList, true, std::nullopt},
      {"note", "Notiz", FormControl::text, false, std::nullopt},
  };
  // Asserted first because the loop and the lines below index rows by position.
  ASSERT_EQ(f.rows.size(), std::size(expected));
  for (std::size_t i = 0; i < f.rows.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(f.rows[i].name, expected[i].name);
    EXPECT_EQ(f.rows[i].title, expected[i].title);
    EXPECT_EQ(f.rows[i].control, expected[i].control);
    EXPECT_EQ(f.rows[i].optional, expected[i].optional);
    EXPECT_EQ(f.rows[i].value, expected[i].value);
  }

  const auto& shelf = f.rows[0];
  // Choices in case order; the empty third field means neither case has a subtitle.
  EXPECT_EQ(shelf.choices, (std::vector<FormChoice>{{"oben", "Oberes Fach", {}}, {"unten", "Unteres Fach", {}}}));
  EXPECT_EQ(shelf.selected, (FormChoice{"unten", "Unteres Fach", {}}));

  const auto& book = f.rows[1];
  EXPECT_EQ(book.type, "FormBook");
  EXPECT_TRUE(book.searchable);
  EXPECT_EQ(book.choices, (std::vector<FormChoice>{{"b1", "Faust", "Drama"}, {"b2", "Woyzeck", "Drama"}}));
  EXPECT_EQ(book.selected, (FormChoice{"b2", "Woyzeck", "Drama"}));

  EXPECT_EQ(f.rows[3].minimum, 1);
  EXPECT_EQ(f.rows[3].maximum, 50);
  EXPECT_FALSE(f.rows[4].searchable);
  // No stored value and no default result, so nothing is selected.
  EXPECT_FALSE(f.rows[4].selected);
}

TEST_F(ConfigurationFormTest, StartsFromTheStoredSettings) {
  struct Case {
    std::string name;
    appintents::ParameterAssignments stored;
    std::size_t row;
    std::optional<std::string> value;
    std::optional<FormChoice> selected;
    std::size_t choices;
  };
  const Case cases[] = {
      {"enum case", {{"shelf", "oben"}}, 0, "oben", FormChoice{"oben", "Oberes Fach", {}}, 2},
      {"suggested entity", {{"book", "b1"}}, 1, "b1", FormChoice{"b1", "Faust", "Drama"}, 2},
      // A book no longer offered shows as the query's stand-in, listed first so it can stay picked.
      {"vanished entity", {{"book", "b9"}}, 1, "b9", FormChoice{"b9", "Buch", "Drama"}, 3},
      // An emptied choice stays empty rather than falling back to the default result.
      {"emptied entity", {{"book", ""}}, 1, "", std::nullopt, 2},
      {"boolean", {{"aloud", "false"}}, 2, "false", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds a new form from its own stored settings.
    const auto row = form(c.stored).rows.at(c.row);
    EXPECT_EQ(row.value, c.value);
    EXPECT_EQ(row.selected, c.selected);
    EXPECT_EQ(row.choices.size(), c.choices);
  }
  // The id that is no longer offered is placed before the two suggestions, which makes three
  // choices.
  EXPECT_EQ(form({{"book", "b9"}}).rows[1].choices.front().value, "b9");
}

TEST_F(ConfigurationFormTest, AnUnknownIntentIsAnError) {
  auto built = configurationForm(registry, "NoSuchIntent", {});
  ASSERT_FALSE(built);
  // The error message names the unknown intent.
  EXPECT_EQ(built.error().message, "Unbekannte Aktion: NoSuchIntent");
}

}  // namespace
}  // namespace host
