/*
 * Turns snapshot papers and notes into WorkItems for the Continue widget and gives WorkItem a
 * hash. from(paper) fills the id, the title with a fallback, the project as context and the last
 * titled section, then addProgress adds progress text and fraction. from(note) builds on briefly
 * and adds lastHeadingOf, which reads the note's blocks. The hash mixes every field that the
 * defaulted equality compares, so equal items hash alike.
 */
#include "widgets/continue/work_item.hpp"

#include <algorithm>
#include <functional>

#include "data/date_kit.hpp"

namespace velloquin::continue_ {
namespace {

// The stored time is in milliseconds; when it is absent there is no date.
std::optional<foundation::Date> updatedDate(const Opt<double>& updatedAtMs) {
  if (!updatedAtMs) return std::nullopt;
  return foundation::Date::fromMilliseconds(*updatedAtMs);
}

// Units are matched case-sensitively, so "Words", an absent unit or any other value reads as
// pages.
std::string unitWord(const Opt<Text>& unit) {
  if (unit == "words") return "Wörter";
  if (unit == "chars") return "Zeichen";
  return "Seiten";
}

// Both absent and empty text count as missing, so an empty title falls back.
bool hasText(const Opt<Text>& text) { return text && !text->empty(); }

void addProgress(const PaperItem& paper, WorkItem& item) {
  // A target counts only when its value is present and above zero; a target of zero or below falls
  // back to a bare word count.
  const bool hasTarget = paper.target && paper.target->value && *paper.target->value > 0;
  if (!hasTarget) {
    // Without a target, a word count of at least 1 shows alone ("300 Wörter") and no fraction is
    // set; zero or absent words leave both empty.
    if (paper.words && *paper.words >= 1) {
      item.progressText = DateKit::number(static_cast<double>(*paper.words), 0) + " Wörter";
    }
    return;
  }
  const double target = *paper.target->value;
  const double current = paper.current();
  // Only an explicit page target is worth a decimal; an absent unit counts pages whole.
  const int decimals = paper.target->unit == "pages" ? 1 : 0;
  item.progressText = DateKit::number(current, decimals) + " / " +
                      DateKit::number(target, decimals) + " " + unitWord(paper.target->unit);
  // The fraction is capped at 1 but has no floor: 25 of 20 pages gives 1.0.
  item.fraction = std::min(current / target, 1.0);
}

}  // namespace

WorkItem WorkItem::from(const PaperItem& paper) {
  WorkItem item;
  item.id = paper.id;
  item.isPaper = true;
  item.title = hasText(paper.title) ? *paper.title : "Unbenannte Arbeit";
  // The project is copied even when it is empty, unlike a note's folder.
  item.context = paper.project;
  item.icon = paper.icon;
  item.updated = updatedDate(paper.updatedAt);
  if (paper.sections) {
    const auto& sections = *paper.sections;
    // Searching from the back finds the last titled section: of "Einleitung", "Methode", an
    // untitled one and "" it picks "Methode".
    const auto titled = std::find_if(sections.rbegin(), sections.rend(),
                                     [](const PaperSection& s) { return hasText(s.t); });
    if (titled != sections.rend()) item.lastHeading = *titled->t;
  }
  addProgress(paper, item);
  return item;
}

WorkItem WorkItem::briefly(const NoteItem& note) {
  WorkItem item;
  item.id = note.id;
  item.isPaper = false;
  item.title = hasText(note.title) ? *note.title : "Unbenannte Notiz";
  // An empty folder leaves the context absent.
  if (hasText(note.folder)) item.context = note.folder;
  item.icon = note.icon;
  item.updated = updatedDate(note.updatedAt);
  return item;
}

std::optional<std::string> WorkItem::lastHeadingOf(const NoteItem& note) {
  if (!note.blocks) return std::nullopt;
  const auto blocks = note.blocks->read();
  const auto heading = std::find_if(blocks.rbegin(), blocks.rend(), [](const NoteBlock& b) {
    // Only blocks whose kind is exactly "h" and whose text is non-empty count as headings.
    return b.kind == "h" && hasText(b.text);
  });
  if (heading == blocks.rend()) return std::nullopt;
  return *heading->text;
}

WorkItem WorkItem::from(const NoteItem& note) {
  WorkItem item = briefly(note);
  item.lastHeading = lastHeadingOf(note);
  return item;
}

}  // namespace velloquin::continue_

namespace {

template <typename T>
void mix(std::size_t& seed, const T& value) {
  // Folds one value's standard hash into the seed; because the seed is shifted into each step, the
  // order of mixing changes the result.
  seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template <typename T>
void mix(std::size_t& seed, const std::optional<T>& value) {
  // The presence flag is mixed first, so an absent value and a present one change the seed in
  // different ways.
  mix(seed, value.has_value());
  if (value) mix(seed, *value);
}

}  // namespace

std::size_t std::hash<velloquin::continue_::WorkItem>::operator()(const velloquin::continue_::WorkItem& item) const noexcept {
  std::size_t seed = 0;
  mix(seed, item.id);
  mix(seed, item.isPaper);
  mix(seed, item.title);
  mix(seed, item.context);
  mix(seed, item.icon);
  // The date enters as its secondsSince1970, wrapped in an optional so that absence is mixed like
  // the other optional fields.
  mix(seed, item.updated ? std::optional(item.updated->secondsSince1970) : std::nullopt);
  mix(seed, item.lastHeading);
  mix(seed, item.fraction);
  mix(seed, item.progressText);
  return seed;
}
