/*
 * Tests the five entity queries against one snapshot file. It covers what each query suggests, how
 * requested ids resolve, how entities display, how note search matches titles, and that a missing
 * or broken snapshot leaves only the four fixed notes and otherwise empty lists. Every query
 * rereads snapshot.json on each call, so tests change results by rewriting the file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "intents/board_entity.hpp"
#include "intents/deck_entity.hpp"
#include "intents/note_entity.hpp"
#include "intents/paper_entity.hpp"
#include "intents/project_entity.hpp"
#include "data/shared_store_fixture.hpp"

namespace velloquin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Packs edge cases into one snapshot: a duplicate note id n1, an empty note title and folder, a
// daily note, boards with missing, empty or icon-only titles and an empty icon, papers without a
// title or project name, and decks with zero or no total.
const char* const kSnapshot = R"({
  "notes": [
    {"id": "n1", "title": "Einkauf", "folder": "Privat"},
    {"id": "n2", "title": "", "folder": ""},
    {"id": "n3", "title": "Favorit der Woche", "pinned": true, "folder": "Uni"},
    {"id": "n4", "title": "Tagebuch", "daily": "2024-05-01"},
    {"id": "n5", "title": "Geheim", "pinned": true},
    {"id": "n1", "title": "Doppelt"},
    {"id": "n6", "title": "ÄRGER über Öl", "pinned": false, "folder": "Haus"}
  ],
  "boards": [
    {"id": "b1", "title": "Uni", "icon": "🎓"},
    {"id": "b2"},
    {"id": "b3", "title": ""},
    {"id": "b4", "title": "", "icon": "📦"},
    {"id": "b5", "title": "Kein Symbol", "icon": ""}
  ],
  "projects": [
    {"id": "p1", "title": "Thesis", "icon": "📘"},
    {"id": "p2", "title": ""},
    {"id": "p3"}
  ],
  "papers": [
    {"id": "a1", "title": "Hausarbeit", "project": "Thesis", "projectId": "p1"},
    {"id": "a2", "project": ""},
    {"id": "a3", "title": "Essay", "projectId": "p1"}
  ],
  "learn": {"decks": [{"name": "Latein", "total": 12}, {"name": "Leer", "total": 0}, {"name": "Ohne"}]}
})";

// The four fixed notes carry @-prefixed ids; they head every note list and survive any snapshot
// failure.
const NoteEntity kRecent{"@recent", "Zuletzt bearbeitet", "folgt deiner Arbeit"};
const NoteEntity kDaily{"@daily", "Tagesnotiz", "Notiz für heute"};
const NoteEntity kPinned{"@pinned", "Erster Favorit", "Stern in der Notiz"};
const NoteEntity kInbox{"@inbox", "Eingang", "neuester Eintrag"};

using EntityQueries = SharedStoreFixture;

// Suggestions keep snapshot order. Notes start with the fixed four, leave out the daily n4 and
// keep both n1 entries. An empty title becomes "Unbenannte Notiz". Pinned notes show "★ Favorit"
// in place of their folder, and an empty folder gives no subtitle. For projects, both empty and
// missing titles become "Projekt". A paper's subtitle is its "project" text as given, even empty,
// and "projectId" alone gives none.
TEST_F(EntityQueries, OfferTheSnapshotsRecordsInOrder) {
  writeShared("snapshot.json", kSnapshot);

  EXPECT_THAT(NoteEntityQuery{}.suggestedEntities(),
              ElementsAre(kRecent, kDaily, kPinned, kInbox, NoteEntity{"n1", "Einkauf", "Privat"},
                          NoteEntity{"n2", "Unbenannte Notiz", std::nullopt},
                          NoteEntity{"n3", "Favorit der Woche", "★ Favorit"}, NoteEntity{"n5", "Geheim", "★ Favorit"},
                          NoteEntity{"n1", "Doppelt", std::nullopt}, NoteEntity{"n6", "ÄRGER über Öl", "Haus"}));
  EXPECT_THAT(BoardEntityQuery{}.suggestedEntities(),
              ElementsAre(BoardEntity{"b1", "Uni", "🎓"}, BoardEntity{"b2", "Projekt", std::nullopt},
                          BoardEntity{"b3", "", std::nullopt}, BoardEntity{"b4", "", "📦"},
                          BoardEntity{"b5", "Kein Symbol", ""}));
  EXPECT_THAT(ProjectEntityQuery{}.suggestedEntities(),
              ElementsAre(ProjectEntity{"p1", "Thesis", "📘"}, ProjectEntity{"p2", "Projekt", std::nullopt},
                          ProjectEntity{"p3", "Projekt", std::nullopt}));
  EXPECT_THAT(PaperEntityQuery{}.suggestedEntities(),
              ElementsAre(PaperEntity{"a1", "Hausarbeit", "Thesis"}, PaperEntity{"a2", "Unbenannte Arbeit", ""},
                          PaperEntity{"a3", "Essay", std::nullopt}));
  EXPECT_THAT(DeckEntityQuery{}.suggestedEntities(),
              ElementsAre(DeckEntity{"Latein", 12}, DeckEntity{"Leer", 0}, DeckEntity{"Ohne", std::nullopt}));
}

// Display rules: a non-empty icon is prefixed with a space before the title, an empty paper
// subtitle is hidden, and a deck total becomes "N Karten" with a dot every three digits.
TEST(EntityDisplay, ShowsIconsSubtitlesAndCounts) {
  using appintents::DisplayRepresentation;
  struct Case {
    DisplayRepresentation shown;
    DisplayRepresentation expected;
  };
  const std::vector<Case> cases = {
      {BoardEntity{"b1", "Uni", "🎓"}.displayRepresentation(), {"🎓 Uni", std::nullopt}},
      {BoardEntity{"b4", "", "📦"}.displayRepresentation(), {"📦 ", std::nullopt}},
      {BoardEntity{"b5", "Kein Symbol", ""}.displayRepresentation(), {"Kein Symbol", std::nullopt}},
      {ProjectEntity{"p1", "Thesis", "📘"}.displayRepresentation(), {"📘 Thesis", std::nullopt}},
      {ProjectEntity{"p2", "Projekt", std::nullopt}.displayRepresentation(), {"Projekt", std::nullopt}},
      {PaperEntity{"a1", "Hausarbeit", "Thesis"}.displayRepresentation(), {"Hausarbeit", "Thesis"}},
      {PaperEntity{"a2", "Unbenannte Arbeit", ""}.displayRepresentation(), {"Unbenannte Arbeit", std::nullopt}},
      {DeckEntity{"Latein", 12}.displayRepresentation(), {"Latein", "12 Karten"}},
      {DeckEntity{"Leer", 0}.displayRepresentation(), {"Leer", "0 Karten"}},
      {DeckEntity{"Vokabeln", 1200}.displayRepresentation(), {"Vokabeln", "1.200 Karten"}},
      {DeckEntity{"Ohne", std::nullopt}.displayRepresentation(), {"Ohne", std::nullopt}},
      {NoteEntity{"n3", "Favorit der Woche", "★ Favorit"}.displayRepresentation(), {"Favorit der Woche", "★ Favorit"}},
      {NoteEntity{"n2", "Unbenannte Notiz", std::nullopt}.displayRepresentation(), {"Unbenannte Notiz", std::nullopt}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.shown, c.expected) << c.expected.title.key;

  EXPECT_EQ(NoteEntity::typeDisplayRepresentation().name.key, "Notiz");
  EXPECT_EQ(BoardEntity::typeDisplayRepresentation().name.key, "Projekt");
  EXPECT_EQ(ProjectEntity::typeDisplayRepresentation().name.key, "Projekt");
  EXPECT_EQ(PaperEntity::typeDisplayRepresentation().name.key, "Arbeit");
  EXPECT_EQ(DeckEntity::typeDisplayRepresentation().name.key, "Sammlung");
}

// Each id resolves in request order to its first match among the suggestions, so "n1" gives
// "Einkauf" both times. Unknown plain ids get the type's placeholder, unknown @ ids are dropped,
// and the daily n4 gets a placeholder because it is never offered.
TEST_F(EntityQueries, ResolveIdsInRequestOrderWithTheFirstMatchOrAPlaceholder) {
  writeShared("snapshot.json", kSnapshot);

  EXPECT_THAT(NoteEntityQuery{}.entities({"gone", "@weg", "@recent", "n1", "n4", "n1"}),
              ElementsAre(NoteEntity{"gone", "Notiz", std::nullopt}, kRecent, NoteEntity{"n1", "Einkauf", "Privat"},
                          NoteEntity{"n4", "Notiz", std::nullopt},  // daily notes are not offered
                          NoteEntity{"n1", "Einkauf", "Privat"}));
  EXPECT_THAT(BoardEntityQuery{}.entities({"b9", "b1"}),
              ElementsAre(BoardEntity{"b9", "Projekt", std::nullopt}, BoardEntity{"b1", "Uni", "🎓"}));
  EXPECT_THAT(ProjectEntityQuery{}.entities({"p1", "p9"}),
              ElementsAre(ProjectEntity{"p1", "Thesis", "📘"}, ProjectEntity{"p9", "Projekt", std::nullopt}));
  EXPECT_THAT(PaperEntityQuery{}.entities({"@a1", "a3"}),
              ElementsAre(PaperEntity{"@a1", "Arbeit", std::nullopt}, PaperEntity{"a3", "Essay", std::nullopt}));
  EXPECT_THAT(DeckEntityQuery{}.entities({"Leer", "latein"}),
              ElementsAre(DeckEntity{"Leer", 0}, DeckEntity{"latein", std::nullopt}));
  EXPECT_THAT(DeckEntityQuery{}.entities({}), IsEmpty());
}

// Search looks only at titles and ignores letter case, umlauts included. Folder text such as
// "Privat" finds nothing, the daily note cannot be found, and the fixed notes take part in the
// search.
TEST_F(EntityQueries, NoteSearchIgnoresLetterCaseButNotSubtitles) {
  writeShared("snapshot.json", kSnapshot);
  const NoteEntityQuery query;

  // "Geheim" is pinned and shows "★ Favorit", but its title lacks the word.
  EXPECT_THAT(query.entitiesMatching("favorit"),
              ElementsAre(kPinned, NoteEntity{"n3", "Favorit der Woche", "★ Favorit"}));
  EXPECT_THAT(query.entitiesMatching("ärger ÜBER"), ElementsAre(NoteEntity{"n6", "ÄRGER über Öl", "Haus"}));
  EXPECT_THAT(query.entitiesMatching("unbenannt"), ElementsAre(NoteEntity{"n2", "Unbenannte Notiz", std::nullopt}));
  EXPECT_THAT(query.entitiesMatching("Privat"), IsEmpty());
  EXPECT_THAT(query.entitiesMatching("Tagebuch"), IsEmpty());
  // An empty query matches every suggestion, since every title contains the empty string.
  EXPECT_EQ(query.entitiesMatching("").size(), query.suggestedEntities().size());
  EXPECT_EQ(query.defaultResult(), kRecent);
}

// Case is folded, so "Ö" equals "ö", but "o" stays distinct from "ö", and spaces count. An empty
// part is always contained, and empty text contains no letter.
TEST(LocalizedContains, ComparesByLettersIgnoringCase) {
  struct Case {
    const char* text;
    const char* part;
    bool contains;
  };
  const std::vector<Case> cases = {
      {"Erster Favorit", "FAVORIT", true}, {"Öl", "öl", true},
      {"Öl", "ol", false},                 {"Einkauf", "kauf ", false}, {"", "a", false},
      {"abc", "", true},
  };
  for (const auto& c : cases) EXPECT_EQ(localizedCaseInsensitiveContains(c.text, c.part), c.contains) << c.part;
}

// Each breakage must leave the same result: only the fixed notes, plain ids as placeholders, only
// fixed @ ids resolved, board ids as placeholders and every other list empty.
TEST_F(EntityQueries, AnUnreadableSnapshotLeavesOnlyTheFixedNotes) {
  const std::vector<std::function<void()>> breakages = {
      [] {},                                                // no file
      [this] { writeShared("snapshot.json", "kein JSON"); },               // not JSON
      [this] { writeShared("snapshot.json", R"([{"boards": []}])"); },     // not an object
      [this] { writeShared("snapshot.json", kSnapshot), useGroup(""); },   // no application group
      [this] { writeShared("snapshot.json", kSnapshot), useGroup(42); },   // group of the wrong type
      [this] { std::filesystem::create_directories(shared() / "snapshot.json"); },  // a folder
  };
  for (std::size_t i = 0; i < breakages.size(); ++i) {
    // The manual TearDown undoes the previous setup; the last SetUp here is matched by the
    // framework's own TearDown after the test.
    TearDown();
    SetUp();
    breakages[i]();
    // Tags any failure with the index of the breakage that caused it.
    SCOPED_TRACE(i);
    EXPECT_THAT(NoteEntityQuery{}.suggestedEntities(), ElementsAre(kRecent, kDaily, kPinned, kInbox));
    EXPECT_THAT(NoteEntityQuery{}.entities({"n1", "@x", "@inbox"}),
                ElementsAre(NoteEntity{"n1", "Notiz", std::nullopt}, kInbox));
    EXPECT_THAT(BoardEntityQuery{}.suggestedEntities(), IsEmpty());
    EXPECT_THAT(BoardEntityQuery{}.entities({"b1"}), ElementsAre(BoardEntity{"b1", "Projekt", std::nullopt}));
    EXPECT_THAT(ProjectEntityQuery{}.suggestedEntities(), IsEmpty());
    EXPECT_THAT(PaperEntityQuery{}.suggestedEntities(), IsEmpty());
    EXPECT_THAT(DeckEntityQuery{}.suggestedEntities(), IsEmpty());
  }
}

TEST_F(EntityQueries, MissingListsAreEmpty) {
  // A learn object without decks and a null notes list both count as absent lists.
  writeShared("snapshot.json", R"({"learn": {}, "notes": null})");
  EXPECT_THAT(DeckEntityQuery{}.suggestedEntities(), IsEmpty());
  EXPECT_THAT(NoteEntityQuery{}.suggestedEntities(), ElementsAre(kRecent, kDaily, kPinned, kInbox));
}

// Rewriting the file between two calls shows nothing is cached: the second call already sees
// "Neu".
TEST_F(EntityQueries, ReadTheFileAfreshOnEveryCall) {
  writeShared("snapshot.json", R"({"boards": [{"id": "b1", "title": "Alt"}]})");
  EXPECT_THAT(BoardEntityQuery{}.suggestedEntities(), ElementsAre(BoardEntity{"b1", "Alt", std::nullopt}));
  writeShared("snapshot.json", R"({"boards": [{"id": "b1", "title": "Neu"}]})");
  EXPECT_THAT(BoardEntityQuery{}.entities({"b1"}), ElementsAre(BoardEntity{"b1", "Neu", std::nullopt}));
}

}  // namespace
}  // namespace velloquin
