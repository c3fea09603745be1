/*
 * Exercises the intent registry with test intents, one app enum and two entity types, all
 * registered afresh for each test. Parameters arrive as name/text pairs. The tests check that each
 * text is parsed by the parameter's type, that the intent is built and that its perform() runs.
 * LendIntent's perform() appends its description to the shared `performed` list, so a test can
 * compare exactly what ran. BookQuery answers every entity request from a fixed list, while
 * PlainQuery lacks search and a default and its suggestion list throws, so the registry's refusals
 * and fallbacks show.
 */
#include "platform/appintents/intent_registry.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace appintents {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Neither case has an explicit value, so `static_cast<Shelf>(7)` below names no case.
enum class Shelf { top, bottom };

}  // namespace

// Gives Shelf its app-enum definition. Raw values differ from titles ("top" against "Oben"), which
// lets the AppEnum test show that only raw values parse.
template <>
struct AppEnumDefinition<Shelf> {
  static constexpr std::string_view typeName = "Shelf";
  static TypeDisplayRepresentation typeDisplayRepresentation() { return {"Fach"}; }
  static std::vector<AppEnumCase<Shelf>> cases() {
    // Case order here is the order of allCases(), of the declared choices and of the expectation
    // text "top oder bottom", which joins the last two cases with " oder ".
    return {{Shelf::top, "top", {"Oben", {}}}, {Shelf::bottom, "bottom", {"Unten", {}}}};
  }
};

namespace {

// Declared ahead because BookQuery returns BookEntity by value and BookEntity names BookQuery as
// its DefaultQuery.
struct BookEntity;

// Offers lookup, suggestions, text search and a default result. The entity-type test expects
// `true` in BookEntity's declaration and `false` for PlainEntity, whose query has only the first
// two.
struct BookQuery {
  std::vector<BookEntity> entities(const std::vector<std::string>& ids) const;
  std::vector<BookEntity> suggestedEntities() const;
  std::vector<BookEntity> entitiesMatching(std::string_view text) const;
  std::optional<BookEntity> defaultResult() const;
};

struct BookEntity {
  static constexpr std::string_view typeName = "BookEntity";
  using DefaultQuery = BookQuery;
  static TypeDisplayRepresentation typeDisplayRepresentation() { return {"Buch"}; }
  std::string id;
  std::string title;
  DisplayRepresentation displayRepresentation() const { return {title, {}}; }
};

// Order matters: suggestions come back in this order, and defaultResult() is the last entry, b2.
const std::vector<BookEntity> kBooks = {{"b1", "Faust"}, {"b2", "Woyzeck"}};

// Walks the requested ids in order and appends every book with that id. Unknown ids are dropped
// and repeated ids repeat: {"b2", "zz", "b2"} gives Woyzeck twice. An entity parameter takes the
// first hit, so "b9" finds nothing and is refused as a value.
std::vector<BookEntity> BookQuery::entities(const std::vector<std::string>& ids) const {
  std::vector<BookEntity> found;
  for (const auto& id : ids) {
    for (const auto& book : kBooks) {
      if (book.id == id) found.push_back(book);
    }
  }
  return found;
}
std::vector<BookEntity> BookQuery::suggestedEntities() const { return kBooks; }
// Case-sensitive substring match on the title: "oyz" finds only Woyzeck.
std::vector<BookEntity> BookQuery::entitiesMatching(std::string_view text) const {
  std::vector<BookEntity> found;
  for (const auto& book : kBooks) {
    if (book.title.find(text) != std::string::npos) found.push_back(book);
  }
  return found;
}
// kBooks is never empty, so back() is b2.
std::optional<BookEntity> BookQuery::defaultResult() const { return kBooks.back(); }

// A query without search or default, to see the registry refuse and fall back.
struct PlainEntity;
// Has no search and no default; the test expects "PlainEntity bietet keine Suche" and an empty
// default result. The exception from suggestedEntities() is expected back as an error message, not
// thrown through.
struct PlainQuery {
  std::vector<PlainEntity> entities(const std::vector<std::string>& ids) const;
  std::vector<PlainEntity> suggestedEntities() const { throw std::runtime_error("Datei kaputt"); }
};
struct PlainEntity {
  static constexpr std::string_view typeName = "PlainEntity";
  using DefaultQuery = PlainQuery;
  static TypeDisplayRepresentation typeDisplayRepresentation() { return {"Schlicht"}; }
  std::string id;
  DisplayRepresentation displayRepresentation() const { return {id, {}}; }
};
// Makes an entity for every id it is given, with no check against any list.
std::vector<PlainEntity> PlainQuery::entities(const std::vector<std::string>& ids) const {
  std::vector<PlainEntity> all;
  for (const auto& id : ids) all.push_back({id});
  return all;
}

// Shared by all tests in this file; SetUp clears it so each test sees only its own runs.
std::vector<IntentDescription> performed;

// Not discoverable and not a widget configuration; its three parameters have no defaults, so each
// must be given.
struct LendIntent {
  static constexpr std::string_view typeName = "LendIntent";
  static constexpr bool isDiscoverable = false;
  static const LocalizedStringResource& title() {
    static const LocalizedStringResource text = "Buch verleihen";
    return text;
  }
  IntentParameter<std::string> bookId{{.name = "bookId", .title = "Buch"}};
  // The stepper style is carried into the declaration's `controlStyle`.
  IntentParameter<std::int64_t> days{{.name = "days", .title = "Tage", .controlStyle = IntControlStyle::stepper}};
  IntentParameter<bool> express{{.name = "express", .title = "Eilig"}};
  // The order of these member pointers is the parameter order seen in declarations, descriptions
  // and the "kennt bookId, days, express" message.
  static auto parameters() { return std::tuple{&LendIntent::bookId, &LendIntent::days, &LendIntent::express}; }

  // Records describe(*this), so the test sees the parsed values turned back into text.
  IntentResult perform() const {
    performed.push_back(describe(*this));
    return IntentResult::result();
  }
};

// The declaration test expects this intent to be both discoverable and a configuration intent,
// though it sets no isDiscoverable flag.
struct ShelfConfigIntent : WidgetConfigurationIntent {
  static constexpr std::string_view typeName = "ShelfConfigIntent";
  static LocalizedStringResource title() { return "Regal"; }
  // With no value given, `shelf` starts as `top`, and the description then holds "top".
  IntentParameter<Shelf> shelf{{.name = "shelf", .title = "Fach", .defaultValue = Shelf::top}};
  IntentParameter<std::optional<BookEntity>> book{{.name = "book", .title = "Buch"}};
  IntentParameter<bool> showAll{{.name = "showAll", .title = "Alle zeigen", .defaultValue = true}};
  static auto parameters() {
    return std::tuple{&ShelfConfigIntent::shelf, &ShelfConfigIntent::book, &ShelfConfigIntent::showAll};
  }
};

// Has no parameters, so any name given is unknown; the exception from perform() must come back as
// "Aktion ThrowingIntent fehlgeschlagen: Platte voll".
struct ThrowingIntent {
  static constexpr std::string_view typeName = "ThrowingIntent";
  static LocalizedStringResource title() { return "Wirft"; }
  static auto parameters() { return std::tuple{}; }
  IntentResult perform() const { throw std::runtime_error("Platte voll"); }
};

// Registration order is the order intents() and entityTypes() report: LendIntent first, then
// BookEntity before PlainEntity.
class IntentRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    performed.clear();
    registry.registerIntent<LendIntent>();
    registry.registerIntent<ShelfConfigIntent>();
    registry.registerIntent<ThrowingIntent>();
    registry.registerEntity<BookEntity>();
    registry.registerEntity<PlainEntity>();
  }
  IntentRegistry registry;
};

TEST_F(IntentRegistryTest, BuildsAnIntentFromTextsAndRunsIt) {
  // A negative day count parses, and every text comes back unchanged in the recorded description.
  auto result = registry.perform("LendIntent", {{"bookId", "b1"}, {"days", "-14"}, {"express", "true"}});
  ASSERT_TRUE(result) << result.error().message;
  EXPECT_THAT(performed, ElementsAre(IntentDescription{
                             "LendIntent", {{"bookId", "b1"}, {"days", "-14"}, {"express", "true"}}}));
}

TEST_F(IntentRegistryTest, ADescriptionRebuildsTheSameIntent) {
  LendIntent lend;
  lend.bookId = "b2";
  lend.days = 3;
  lend.express = false;
  const IntentDescription description = describe(lend);

  // A description must rebuild an intent whose own description is equal, with typed access
  // restored.
  auto rebuilt = registry.make(description);
  ASSERT_TRUE(rebuilt) << rebuilt.error().message;
  EXPECT_EQ(rebuilt.value().description(), description);
  ASSERT_NE(rebuilt.value().as<LendIntent>(), nullptr);
  EXPECT_EQ(rebuilt.value().as<LendIntent>()->days.value(), 3);
  // as<T>() with a type other than the built one gives nullptr.
  EXPECT_EQ(rebuilt.value().as<ShelfConfigIntent>(), nullptr);
}

TEST_F(IntentRegistryTest, RefusesWhatItCannotBuild) {
  struct Case {
    std::string intent;
    ParameterAssignments values;
    std::string message;
  };
  // Names are matched exactly, including case. A repeated name is refused, and so is an int64
  // overflow, with the same message as a non-number. An enum text in the wrong case is refused, as
  // is an entity id that resolves nothing. A required parameter left out is refused too.
  const std::vector<Case> cases = {
      {"LeihIntent", {}, "Unbekannte Aktion: LeihIntent"},
      {"lendintent", {}, "Unbekannte Aktion: lendintent"},
      {"LendIntent", {{"bookId", "b1"}, {"tage", "3"}},
       "Unbekannter Parameter: tage (LendIntent kennt bookId, days, express)"},
      {"LendIntent", {{"bookId", "b1"}, {"days", "3"}, {"express", "ja"}},
       "Ungültiger Wert für express: „ja“ (erwartet: true oder false)"},
      {"LendIntent", {{"bookId", "b1"}, {"days", "drei"}, {"express", "true"}},
       "Ungültiger Wert für days: „drei“ (erwartet: eine ganze Zahl)"},
      {"LendIntent", {{"bookId", "b1"}, {"days", "99999999999999999999"}, {"express", "true"}},
       "Ungültiger Wert für days: „99999999999999999999“ (erwartet: eine ganze Zahl)"},
      {"LendIntent", {{"bookId", "b1"}, {"express", "true"}}, "Fehlender Wert für days"},
      {"LendIntent", {{"bookId", "b1"}, {"bookId", "b2"}}, "Parameter mehrfach angegeben: bookId"},
      {"ShelfConfigIntent", {{"shelf", "Top"}}, "Ungültiger Wert für shelf: „Top“ (erwartet: top oder bottom)"},
      {"ShelfConfigIntent", {{"book", "b9"}}, "Ungültiger Wert für book: „b9“ (erwartet: die Kennung eines Eintrags)"},
      {"ThrowingIntent", {{"x", "1"}}, "Unbekannter Parameter: x (ThrowingIntent kennt keine)"},
  };
  // Each case is refused by make() and by perform() alike; the empty `performed` afterwards shows
  // refusal comes before any perform() runs.
  for (const auto& c : cases) {
    auto made = registry.make(c.intent, c.values);
    ASSERT_FALSE(made) << c.intent;
    EXPECT_EQ(made.error().message, c.message);
    EXPECT_FALSE(registry.perform(c.intent, c.values));
  }
  EXPECT_TRUE(performed.empty());
}

TEST_F(IntentRegistryTest, AnExceptionInPerformBecomesAnError) {
  auto result = registry.perform("ThrowingIntent", {});
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message, "Aktion ThrowingIntent fehlgeschlagen: Platte voll");
}

// Unset parameters take their declared defaults, and an optional entity with no default stays
// empty.
TEST_F(IntentRegistryTest, ConfigurationStartsFromDefaultsAndTakesValues) {
  auto fresh = registry.make("ShelfConfigIntent", {});
  ASSERT_TRUE(fresh);
  const auto* config = fresh.value().as<ShelfConfigIntent>();
  EXPECT_EQ(config->shelf.value(), Shelf::top);
  EXPECT_EQ(config->book.value(), std::nullopt);
  EXPECT_TRUE(config->showAll.value());
  EXPECT_EQ(fresh.value().description(), (IntentDescription{"ShelfConfigIntent", {{"shelf", "top"}, {"showAll", "true"}}}));

  auto chosen = registry.make("ShelfConfigIntent", {{"shelf", "bottom"}, {"book", "b2"}, {"showAll", "false"}});
  ASSERT_TRUE(chosen) << chosen.error().message;
  config = chosen.value().as<ShelfConfigIntent>();
  EXPECT_EQ(config->shelf.value(), Shelf::bottom);
  ASSERT_TRUE(config->book.value());
  // Text "b2" becomes the full entity through BookQuery, so its title is present.
  EXPECT_EQ(config->book.value()->title, "Woyzeck");  // resolved through the query
  EXPECT_FALSE(config->showAll.value());

  // An empty text chooses no entity.
  auto cleared = registry.make("ShelfConfigIntent", {{"book", ""}});
  ASSERT_TRUE(cleared);
  EXPECT_EQ(cleared.value().as<ShelfConfigIntent>()->book.value(), std::nullopt);
  // Performing with only defaults must succeed.
  EXPECT_TRUE(registry.perform("ShelfConfigIntent", {}));
}

TEST_F(IntentRegistryTest, DeclaresIntentsAndTheirParameters) {
  auto declarations = registry.intents();
  // Exactly the three registered intents, in registration order.
  ASSERT_EQ(declarations.size(), 3u);
  const IntentDeclaration& lend = declarations[0];
  EXPECT_EQ(lend.typeName, "LendIntent");
  EXPECT_EQ(lend.title.key, "Buch verleihen");
  EXPECT_FALSE(lend.isDiscoverable);
  EXPECT_FALSE(lend.isConfiguration);
  ASSERT_EQ(lend.parameters.size(), 3u);
  EXPECT_EQ(lend.parameters[1].name, "days");
  EXPECT_EQ(lend.parameters[1].kind, ParameterKind::integer);
  EXPECT_EQ(lend.parameters[1].controlStyle, IntControlStyle::stepper);
  EXPECT_EQ(lend.parameters[1].defaultValue, std::nullopt);
  // No default and not optional, so a caller must always supply days.
  EXPECT_FALSE(lend.parameters[1].isOptional);

  auto declared = registry.declaration("ShelfConfigIntent");
  ASSERT_TRUE(declared);
  const IntentDeclaration& config = declared.value();
  EXPECT_TRUE(config.isDiscoverable);
  EXPECT_TRUE(config.isConfiguration);
  const auto& shelf = config.parameters[0];
  EXPECT_EQ(shelf.kind, ParameterKind::enumeration);
  EXPECT_EQ(shelf.valueTypeName, "Shelf");
  EXPECT_EQ(shelf.defaultValue, "top");
  // Choices pair each raw value with its case title from AppEnumDefinition<Shelf>.
  EXPECT_THAT(shelf.choices, ElementsAre(ParameterChoice{"top", "Oben"}, ParameterChoice{"bottom", "Unten"}));
  const auto& book = config.parameters[1];
  EXPECT_EQ(book.kind, ParameterKind::entity);
  EXPECT_EQ(book.valueTypeName, "BookEntity");
  EXPECT_TRUE(book.isOptional);
  // A bool default is declared as its text form "true".
  EXPECT_EQ(config.parameters[2].defaultValue, "true");

  EXPECT_EQ(registry.declaration("Nichts").error().message, "Unbekannte Aktion: Nichts");
}

// Entity lists are asked for by type name and answered as id plus display representation.
TEST_F(IntentRegistryTest, AnswersEntityPickListsByTypeName) {
  EXPECT_THAT(registry.entityTypes(),
              ElementsAre(EntityTypeDeclaration{"BookEntity", {"Buch"}, true},
                          EntityTypeDeclaration{"PlainEntity", {"Schlicht"}, false}));

  auto suggested = registry.suggestedEntities("BookEntity");
  ASSERT_TRUE(suggested);
  EXPECT_THAT(suggested.value(), ElementsAre(EntitySummary{"b1", {"Faust", {}}}, EntitySummary{"b2", {"Woyzeck", {}}}));
  EXPECT_THAT(registry.entities("BookEntity", {"b2", "zz", "b2"}).value(),
              ElementsAre(EntitySummary{"b2", {"Woyzeck", {}}}, EntitySummary{"b2", {"Woyzeck", {}}}));
  EXPECT_THAT(registry.entitiesMatching("BookEntity", "oyz").value(), ElementsAre(EntitySummary{"b2", {"Woyzeck", {}}}));
  EXPECT_EQ(registry.defaultResult("BookEntity").value(), (EntitySummary{"b2", {"Woyzeck", {}}}));

  // A query without defaultResult() still succeeds, holding std::nullopt.
  EXPECT_EQ(registry.defaultResult("PlainEntity").value(), std::nullopt);
  EXPECT_EQ(registry.entitiesMatching("PlainEntity", "a").error().message, "PlainEntity bietet keine Suche");
  EXPECT_EQ(registry.suggestedEntities("PlainEntity").error().message,
            "Auswahl für PlainEntity fehlgeschlagen: Datei kaputt");
  EXPECT_EQ(registry.suggestedEntities("Buch").error().message, "Unbekannter Eintragstyp: Buch");
}

TEST(AppEnum, AcceptsOnlyExactRawValues) {
  EXPECT_EQ(AppEnum<Shelf>::fromRawValue("bottom"), Shelf::bottom);
  EXPECT_EQ(AppEnum<Shelf>::fromRawValue("Bottom"), std::nullopt);
  EXPECT_EQ(AppEnum<Shelf>::fromRawValue("Unten"), std::nullopt);
  // A value matching no case gives an empty raw value and no display representation.
  EXPECT_EQ(AppEnum<Shelf>::rawValue(static_cast<Shelf>(7)), "");
  EXPECT_EQ(AppEnum<Shelf>::caseDisplayRepresentation(static_cast<Shelf>(7)), std::nullopt);
  EXPECT_THAT(AppEnum<Shelf>::allCases(), ElementsAre(Shelf::top, Shelf::bottom));
  EXPECT_EQ(AppEnum<Shelf>::typeDisplayRepresentation().name.key, "Fach");
}

// parse() strips one leading '+' and then rejects a following '-'. The rest goes to
// std::from_chars, which must consume every character. "9223372036854775808" is one past INT64_MAX
// and fails as out of range. "1.5" stops at the '.' and "0x10" at the 'x', so both leave text
// unread. " 1" fails at the space.
TEST(ParameterValue, IntegersAreWholeSignedDecimals) {
  const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases = {
      {"0", 0},
      {"42", 42},
      {"+7", 7},
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775808", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"+-1", std::nullopt},
      {" 1", std::nullopt},
      {"1.5", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(ParameterValue<std::int64_t>::parse(text), expected) << "„" << text << "“";
  }
}

}  // namespace
}  // namespace appintents
