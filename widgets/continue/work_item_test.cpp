/*
 * Tests WorkItem conversion: a table of paper progress cases against target and unit, the title,
 * context and last-heading fallbacks for papers and notes, and that equal items hash alike. Each
 * progress case starts from the paper helper and sets its amounts before converting.
 */
#include "widgets/continue/work_item.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace velloquin::continue_ {
namespace {

// The target stays absent only when both value and unit are absent, so cases can still build a
// target with a unit and no value.
PaperItem paper(Opt<double> target, Opt<Text> unit) {
  PaperItem p;
  p.id = "w1";
  if (target || unit) p.target = PaperTarget{target, unit};
  return p;
}

TEST(WorkItemFromPaper, ProgressAgainstTheTarget) {
  struct Case {
    const char* name;
    PaperItem paper;
    Opt<std::int64_t> words;
    Opt<std::int64_t> chars;
    Opt<double> pages;
    Opt<std::string> text;
    Opt<double> fraction;
  };
  // Examples: 1250 of 8000 words gives 0.15625. The chars case sets words to 10 yet expects 5.000,
  // so the amount shown follows the unit. With no unit, 12.5 pages shows as "12" while the
  // fraction keeps 12.5 / 20 = 0.625. The expected texts use "." for thousands and "," for
  // decimals.
  const std::vector<Case> cases = {
      {"words in the thousands", paper(8000, "words"), 1250, std::nullopt, std::nullopt,
       "1.250 / 8.000 Wörter", 0.15625},
      {"chars", paper(20000, "chars"), 10, 5000, std::nullopt, "5.000 / 20.000 Zeichen", 0.25},
      {"pages with a decimal", paper(20, "pages"), std::nullopt, std::nullopt, 12.5,
       "12,5 / 20 Seiten", 0.625},
      {"pages past the target are capped", paper(20, "pages"), std::nullopt, std::nullopt, 25,
       "25 / 20 Seiten", 1.0},
      {"pages without a unit are shown whole", paper(20, std::nullopt), 900, std::nullopt, 12.5,
       "12 / 20 Seiten", 0.625},
      {"unknown unit counts pages", paper(10, "Words"), 900, std::nullopt, 3,
       "3 / 10 Seiten", 0.3},
      {"missing amount counts as nothing", paper(8000, "words"), std::nullopt, std::nullopt,
       std::nullopt, "0 / 8.000 Wörter", 0.0},
      {"target zero: words alone", paper(0, "words"), 300, std::nullopt, std::nullopt,
       "300 Wörter", std::nullopt},
      {"negative target: words alone", paper(-5, "pages"), 25400, std::nullopt, 3,
       "25.400 Wörter", std::nullopt},
      {"target without value", paper(std::nullopt, "words"), 1, std::nullopt, std::nullopt,
       "1 Wörter", std::nullopt},
      {"no target, no words", paper(std::nullopt, std::nullopt), 0, std::nullopt, 4,
       std::nullopt, std::nullopt},
      {"no target, words absent", paper(std::nullopt, std::nullopt), std::nullopt, std::nullopt,
       4, std::nullopt, std::nullopt},
  };
  // Each case is taken by value, so its amounts can be set on the copy.
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    c.paper.words = c.words;
    c.paper.chars = c.chars;
    c.paper.pages = c.pages;
    const WorkItem item = WorkItem::from(c.paper);
    EXPECT_TRUE(item.isPaper);
    EXPECT_EQ(item.progressText, c.text);
    // ASSERT stops the case when presence differs, so the dereference below never runs on a
    // missing fraction.
    ASSERT_EQ(item.fraction.has_value(), c.fraction.has_value());
    if (c.fraction) {
      // EXPECT_DOUBLE_EQ allows for rounding in the division.
      EXPECT_DOUBLE_EQ(*item.fraction, *c.fraction);
    }
  }
}

TEST(WorkItemFromPaper, TitleContextAndLastHeading) {
  PaperItem p;
  p.id = "w7";
  p.title = "";
  p.project = "";
  p.icon = "📄";
  // The 123 milliseconds at the end check that the date keeps millisecond precision.
  p.updatedAt = 1741770000123;
  // Both later sections lack a usable title, one absent and one empty, so the search must step
  // back to "Methode".
  p.sections = std::vector<PaperSection>{{"Einleitung", 300}, {"Methode", 10},
                                         {std::nullopt, 0}, {"", 5}};
  const WorkItem item = WorkItem::from(p);
  EXPECT_EQ(item.id, "w7");
  EXPECT_EQ(item.title, "Unbenannte Arbeit");
  EXPECT_EQ(item.context, "");  // an empty project stays an empty context
  EXPECT_EQ(item.icon, "📄");
  ASSERT_TRUE(item.updated);
  EXPECT_DOUBLE_EQ(item.updated->millisecondsSince1970(), 1741770000123);
  EXPECT_EQ(item.lastHeading, "Methode");

  p.title = "Hausarbeit";
  p.project = std::nullopt;
  p.updatedAt = std::nullopt;
  // A single section with an empty title gives no last heading.
  p.sections = std::vector<PaperSection>{{"", 1}};
  const WorkItem plain = WorkItem::from(p);
  EXPECT_EQ(plain.title, "Hausarbeit");
  EXPECT_EQ(plain.context, std::nullopt);
  EXPECT_EQ(plain.updated, std::nullopt);
  EXPECT_EQ(plain.lastHeading, std::nullopt);
}

TEST(WorkItemFromNote, TitleFolderAndLastHeading) {
  NoteItem n;
  n.id = "n1";
  n.folder = "";
  // The empty and absent heading texts are skipped and the "p" block is no heading, so
  // "Gliederung" is expected.
  n.blocks = std::vector<NoteBlock>{
      {"h", "Gliederung", 1, {}, {}, {}, {}}, {"h", "", 2, {}, {}, {}, {}},
      {"p", "Absatz", {}, {}, {}, {}, {}}, {"h", std::nullopt, 2, {}, {}, {}, {}}};
  const WorkItem item = WorkItem::from(n);
  EXPECT_FALSE(item.isPaper);
  EXPECT_EQ(item.title, "Unbenannte Notiz");
  EXPECT_EQ(item.context, std::nullopt);  // an empty folder gives no context
  EXPECT_EQ(item.lastHeading, "Gliederung");
  EXPECT_EQ(item.fraction, std::nullopt);
  EXPECT_EQ(item.progressText, std::nullopt);

  n.title = "Lesenotizen";
  n.folder = "Uni";
  // A note with only a paragraph block has no last heading.
  n.blocks = std::vector<NoteBlock>{{"p", "Nur Text", {}, {}, {}, {}, {}}};
  const WorkItem titled = WorkItem::from(n);
  EXPECT_EQ(titled.title, "Lesenotizen");
  EXPECT_EQ(titled.context, "Uni");
  EXPECT_EQ(titled.lastHeading, std::nullopt);
}

TEST(WorkItem, EqualItemsHashAlike) {
  PaperItem p = paper(20, "pages");
  p.pages = 12.5;
  const WorkItem a = WorkItem::from(p);
  WorkItem b = a;
  EXPECT_EQ(a, b);
  // A copy of an item must compare equal and give the same hash.
  EXPECT_EQ(std::hash<WorkItem>{}(a), std::hash<WorkItem>{}(b));
  b.lastHeading = "Schluss";
  // Changing lastHeading alone makes the items unequal.
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace velloquin::continue_
