/*
 * Tests the widget configuration intents. It checks the case order, raw values and display texts
 * of the two enums, the declaration each intent registers, and the defaults a new widget starts
 * from. It also rebuilds a saved configuration from stored strings, resolving entity parameters
 * against the snapshot and refusing bad values with a German message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "intents/intent_registration.hpp"
#include "data/shared_store_fixture.hpp"
#include "intents/calendar_config_intent.hpp"
#include "intents/learn_config_intent.hpp"
#include "intents/note_config_intent.hpp"
#include "intents/paper_config_intent.hpp"
#include "intents/project_config_intent.hpp"
#include "intents/todo_config_intent.hpp"

namespace velloquin {
namespace {

using appintents::AppEnum;
using appintents::IntentDeclaration;
using appintents::ParameterChoice;
using appintents::ParameterDeclaration;
using appintents::ParameterKind;
using ::testing::ElementsAre;

// Collects each case's display title key, so case order and wording compare as one list; it
// accepts any cases list with a display title.
std::vector<std::string> displayTexts(const auto& cases) {
  std::vector<std::string> texts;
  for (const auto& c : cases) texts.push_back(c.display.title.key);
  return texts;
}

// Every case round-trips through its raw value and has no subtitle. fromRawValue accepts only the
// exact raw string, so a display text, a trailing space, an empty string or another letter case
// all give nullopt.
TEST(TodoFilter, OffersItsCasesInOrderAndOnlyExactRawValues) {
  using Filter = AppEnum<TodoFilter>;
  EXPECT_EQ(Filter::typeDisplayRepresentation().name.key, "Auswahl");
  EXPECT_THAT(Filter::allCases(), ElementsAre(TodoFilter::heute, TodoFilter::woche, TodoFilter::alle, TodoFilter::wichtig));
  EXPECT_THAT(displayTexts(Filter::cases()),
              ElementsAre("Heute und überfällig", "Nächste 7 Tage", "Alle offenen", "Hohe Priorität"));
  for (TodoFilter filter : Filter::allCases()) {
    EXPECT_EQ(Filter::fromRawValue(Filter::rawValue(filter)), filter);
    EXPECT_EQ(Filter::caseDisplayRepresentation(filter)->subtitle, std::nullopt);
  }
  EXPECT_EQ(Filter::rawValue(TodoFilter::wichtig), "wichtig");
  for (const char* text : {"Heute", "Heute und überfällig", "heute ", "", "HEUTE"}) {
    EXPECT_EQ(Filter::fromRawValue(text), std::nullopt) << text;
  }
}

// Six tints in fixed order. Raw lookup is case-sensitive: "salbei" matches and "Salbei" does not.
TEST(NoteTint, OffersItsCasesInOrder) {
  using Tint = AppEnum<NoteTint>;
  EXPECT_EQ(Tint::typeDisplayRepresentation().name.key, "Farbe");
  std::vector<std::string> raw;
  for (NoteTint tint : Tint::allCases()) raw.push_back(Tint::rawValue(tint));
  EXPECT_THAT(raw, ElementsAre("papier", "gelb", "rosa", "salbei", "himmel", "lavendel"));
  EXPECT_THAT(displayTexts(Tint::cases()), ElementsAre("Papier", "Gelb", "Rosa", "Salbei", "Himmel", "Lavendel"));
  EXPECT_EQ(Tint::fromRawValue("salbei"), NoteTint::salbei);
  EXPECT_EQ(Tint::fromRawValue("Salbei"), std::nullopt);
}

// Builds an expected ParameterDeclaration field by field. choices defaults to empty because only
// the enumeration parameters list any.
ParameterDeclaration parameter(std::string name, std::string title, ParameterKind kind, std::string type,
                               bool isOptional, std::optional<std::string> defaultValue,
                               std::vector<ParameterChoice> choices = {}) {
  ParameterDeclaration d;
  d.name = std::move(name);
  d.title = std::move(title);
  d.kind = kind;
  d.valueTypeName = std::move(type);
  d.isOptional = isOptional;
  d.defaultValue = std::move(defaultValue);
  d.choices = std::move(choices);
  return d;
}

// Compares each registered configuration declaration with an expected one, covering parameter
// kind, value type name, optionality and the default as text. Entity parameters are optional with
// no default. Enum and boolean parameters are required and carry a default raw value, such as
// filter "heute", tint "papier" and showDone "true".
TEST(ConfigurationIntents, DeclareTheirTitlesParametersAndDefaults) {
  appintents::IntentRegistry registry;
  registerAppIntents(registry);
  const std::vector<ParameterChoice> filters = {{"heute", "Heute und überfällig"},
                                                {"woche", "Nächste 7 Tage"},
                                                {"alle", "Alle offenen"},
                                                {"wichtig", "Hohe Priorität"}};
  const std::vector<ParameterChoice> tints = {{"papier", "Papier"}, {"gelb", "Gelb"},     {"rosa", "Rosa"},
                                              {"salbei", "Salbei"}, {"himmel", "Himmel"}, {"lavendel", "Lavendel"}};
  const std::vector<IntentDeclaration> expected = {
      {"TodoConfigIntent", "ToDos", true, true,
       {parameter("filter", "Auswahl", ParameterKind::enumeration, "TodoFilter", false, "heute", filters),
        parameter("board", "Nur aus Projekt", ParameterKind::entity, "BoardEntity", true, std::nullopt),
        parameter("showDone", "Erledigte von heute zeigen", ParameterKind::boolean, "Wahrheitswert", false,
                  "true")}},
      {"CalendarConfigIntent", "Kalender", true, true,
       {parameter("showTodos", "ToDos mit Datum zeigen", ParameterKind::boolean, "Wahrheitswert", false, "true")}},
      {"ProjectConfigIntent", "Projekte", true, true,
       {parameter("project", "Projekt (leer = Übersicht)", ParameterKind::entity, "ProjectEntity", true,
                  std::nullopt)}},
      {"LearnConfigIntent", "Lernkarten", true, true,
       {parameter("deck", "Sammlung (leer = alle)", ParameterKind::entity, "DeckEntity", true, std::nullopt)}},
      {"NoteConfigIntent", "Notizzettel", true, true,
       {parameter("note", "Notiz", ParameterKind::entity, "NoteEntity", true, std::nullopt),
        parameter("tint", "Farbe", ParameterKind::enumeration, "NoteTint", false, "papier", tints)}},
      {"PaperConfigIntent", "Arbeiten", true, true,
       {parameter("paper", "Arbeit (leer = automatisch)", ParameterKind::entity, "PaperEntity", true,
                  std::nullopt)}},
  };
  for (const auto& want : expected) {
    auto got = registry.declaration(want.typeName);
    ASSERT_TRUE(got) << want.typeName;
    EXPECT_EQ(got.value(), want) << want.typeName;
  }
}

// A default-built intent holds its declared defaults: each enum at its first case, each boolean
// true and each entity empty.
TEST(ConfigurationIntents, ANewWidgetStartsFromTheDefaults) {
  const TodoConfigIntent todo;
  EXPECT_EQ(todo.filter.value(), TodoFilter::heute);
  EXPECT_EQ(todo.board.value(), std::nullopt);
  EXPECT_TRUE(todo.showDone.value());
  EXPECT_TRUE(CalendarConfigIntent{}.showTodos.value());
  EXPECT_EQ(ProjectConfigIntent{}.project.value(), std::nullopt);
  EXPECT_EQ(LearnConfigIntent{}.deck.value(), std::nullopt);
  EXPECT_EQ(NoteConfigIntent{}.note.value(), std::nullopt);
  EXPECT_EQ(NoteConfigIntent{}.tint.value(), NoteTint::papier);
  EXPECT_EQ(PaperConfigIntent{}.paper.value(), std::nullopt);
}

using SavedConfiguration = SharedStoreFixture;

// The snapshot is written before make runs, since entity ids are looked up in it while the intent
// is rebuilt.
TEST_F(SavedConfiguration, IsRebuiltWithItsEntitiesFromTheSnapshot) {
  writeShared("snapshot.json", R"({"boards": [{"id": "b1", "title": "Uni", "icon": "🎓"}], "learn": {"decks": [{"name": "Latein"}]}})");
  appintents::IntentRegistry registry;
  registerAppIntents(registry);

  // make parses each assignment from text; "b1" resolves to the snapshot board with its title and
  // icon. description() then gives back the same three assignments.
  auto todo = registry.make("TodoConfigIntent", {{"filter", "wichtig"}, {"board", "b1"}, {"showDone", "false"}});
  ASSERT_TRUE(todo) << todo.error().message;
  const auto* config = todo.value().as<TodoConfigIntent>();
  EXPECT_EQ(config->filter.value(), TodoFilter::wichtig);
  EXPECT_EQ(config->board.value(), (BoardEntity{"b1", "Uni", "🎓"}));
  EXPECT_FALSE(config->showDone.value());
  EXPECT_EQ(todo.value().description(), (appintents::IntentDescription{
                                     "TodoConfigIntent", {{"filter", "wichtig"}, {"board", "b1"}, {"showDone", "false"}}}));

  // A board that left the snapshot comes back as its placeholder, as the pickers show it.
  auto gone = registry.make("TodoConfigIntent", {{"board", "b7"}});
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone.value().as<TodoConfigIntent>()->board.value(), (BoardEntity{"b7", "Projekt", std::nullopt}));

  // Enum text must equal a raw value exactly, and the message lists all four accepted raw values.
  EXPECT_EQ(registry.make("TodoConfigIntent", {{"filter", "Heute"}}).error().message,
            "Ungültiger Wert für filter: „Heute“ (erwartet: heute, woche, alle oder wichtig)");
  // An @ id that names none of the fixed notes resolves to nothing, so make reports it as not an
  // entry's id.
  EXPECT_EQ(registry.make("NoteConfigIntent", {{"note", "@morgen"}}).error().message,
            "Ungültiger Wert für note: „@morgen“ (erwartet: die Kennung eines Eintrags)");
}

}  // namespace
}  // namespace velloquin
