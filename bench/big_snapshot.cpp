/*
 * Builds synthetic snapshot and overlay JSON for benchmarks and lays them out in a temporary data
 * home. generatedSnapshot sizes its arrays from a SnapshotSize, which snapshotOfMegabytes derives
 * from one count. generatedInAnotherProcess builds the same text in a forked child and reads it
 * back through a temporary file. SharedFolder points XDG_DATA_HOME and the main bundle at its
 * folder while it lives and clears the bundle on destruction; touch and settle only move the
 * snapshot's modification time.
 */
#include "bench/big_snapshot.hpp"

#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/foundation/bundle.hpp"

namespace bench {

// Field values cycle with i modulo small numbers, so large counts repeat a few patterns; e.g. task
// 7 is not done (7 % 3 is 1), has prio 3, check {2, 5} and mine false (7 % 7 is 0).
std::string generatedSnapshot(const SnapshotSize& size) {
  nlohmann::json doc = {{"v", 1}, {"generatedAt", 1741386600000.0}, {"appVersion", "3.4.1"}};
  auto& tasks = doc["tasks"] = nlohmann::json::array();
  for (int i = 0; i < size.tasks; ++i) {
    tasks.push_back({{"id", "task-" + std::to_string(i)},
                     {"title", "Literaturliste für Kapitel " + std::to_string(i % 40) + " ergänzen"},
                     {"boardId", "board-" + std::to_string(i % 12)},
                     {"project", "Masterarbeit Stadtsoziologie"},
                     {"icon", "📚"},
                     {"done", i % 3 == 0},
                     {"due", "2025-03-" + std::to_string(10 + i % 18)},
                     {"prio", i % 4},
                     {"order", i * 1.5},
                     {"check", {i % 5, 5}},
                     {"mine", i % 7 != 0}});
  }
  auto& notes = doc["notes"] = nlohmann::json::array();
  for (int i = 0; i < size.notes; ++i) {
    nlohmann::json blocks = nlohmann::json::array();
    for (int b = 0; b < 40; ++b) {
      if (b % 10 == 0) blocks.push_back({{"k", "h"}, {"x", "Abschnitt " + std::to_string(b)}, {"l", 2}});
      else if (b % 3 == 0) blocks.push_back({{"k", "todo"}, {"x", "Quelle prüfen und zitieren"}, {"c", b % 2 == 0}, {"i", b}});
      else blocks.push_back({{"k", "p"}, {"x", "Die Gentrifizierung innerstädtischer Quartiere zeigt sich in steigenden Mieten."}});
    }
    notes.push_back({{"id", "note-" + std::to_string(i)}, {"title", "Notiz " + std::to_string(i)},
                     {"folder", "Seminar"}, {"pinned", i % 9 == 0}, {"updatedAt", 1741300000000.0 + i},
                     {"blocks", blocks}});
  }
  auto& events = doc["events"] = nlohmann::json::array();
  for (int i = 0; i < size.events; ++i) {
    events.push_back({{"id", "ev-" + std::to_string(i)}, {"kind", "event"}, {"title", "Sprechstunde"},
                      {"start", "2025-03-07T10:00"}, {"end", "2025-03-07T11:30"},
                      {"color", "#4F7CAC"}, {"location", "Raum 2.014"}});
  }
  auto& cards = doc["learn"]["cards"] = nlohmann::json::array();
  for (int i = 0; i < size.cards; ++i) {
    cards.push_back({{"id", "card-" + std::to_string(i)}, {"deck", "Methoden"}, {"type", "qa"},
                     {"front", "Was misst der Gini-Koeffizient?"},
                     {"back", "Die Ungleichverteilung, etwa von Einkommen."},
                     {"due", 1741386600000.0 + i * 1000}, {"isNew", i % 4 == 0},
                     {"srs", {{"i", 3.5}, {"e", 2.5}, {"r", 2}}}});
  }
  return doc.dump();
}

// The child generates and writes the text, so this process only reads the file back; the parent's
// pid in the name keeps concurrent runs apart.
std::string generatedInAnotherProcess(const SnapshotSize& size) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("velloquin-bench-snapshot-" + std::to_string(::getpid()) + ".json");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("no child process");
  if (child == 0) {
    const std::string bytes = generatedSnapshot(size);
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    // _exit skips the destructors and exit handlers copied from the parent; the status is 1 when
    // the stream failed.
    out.close();
    ::_exit(out ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("snapshot not generated");
  std::ifstream in(path, std::ios::binary);
  // The string is sized from the file first, then filled by a single read.
  std::string bytes(std::filesystem::file_size(path), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::filesystem::remove(path);
  if (!in) throw std::runtime_error("snapshot not read back");
  return bytes;
}

// e.g. 2 gives 3200 tasks, 240 notes, 800 events and 1800 cards.
SnapshotSize snapshotOfMegabytes(int megabytes) {
  return {.tasks = 1600 * megabytes, .notes = 120 * megabytes, .events = 400 * megabytes, .cards = 900 * megabytes};
}

// Even-numbered tasks are ticked true and odd ones false; each entry names its own action.
std::string generatedOverlay(int toggles) {
  nlohmann::json ticks = nlohmann::json::object();
  for (int i = 0; i < toggles; ++i) {
    ticks["task-" + std::to_string(i)] = {{"value", i % 2 == 0}, {"t", 1741386600000.0 + i},
                                          {"action", "action-" + std::to_string(i)}};
  }
  return nlohmann::json{{"tasks", ticks}, {"checks", nlohmann::json::object()}, {"reviews", nlohmann::json::array()}}
      .dump();
}

SharedFolder::SharedFolder(const std::string& snapshot, const std::string& overlay) {
  std::string pattern = (std::filesystem::temp_directory_path() / "velloquin-bench-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern then holds the created folder's path.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  home_ = pattern;
  ::setenv("XDG_DATA_HOME", home_.c_str(), 1);
  // The group name set here must equal the group-containers folder name used below and in touch
  // and settle.
  foundation::Bundle::setMain(foundation::Bundle(nlohmann::json{{"VelloquinAppGroup", "group.bench"}}));
  const auto shared = home_ / "group-containers" / "group.bench" / "Widgets";
  std::filesystem::create_directories(shared);
  std::ofstream(shared / "snapshot.json", std::ios::binary) << snapshot;
  // An empty overlay means no widget-state.json is written at all.
  if (!overlay.empty()) std::ofstream(shared / "widget-state.json", std::ios::binary) << overlay;
}

void SharedFolder::touch() const {
  const auto file = home_ / "group-containers" / "group.bench" / "Widgets" / "snapshot.json";
  // Moves the modification time one second past its current value without touching the content, so
  // each call yields a later time.
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(1));
}

void SharedFolder::settle() const {
  const auto file = home_ / "group-containers" / "group.bench" / "Widgets" / "snapshot.json";
  // Puts the modification time an hour before now.
  std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

SharedFolder::~SharedFolder() {
  foundation::Bundle::setMain(std::nullopt);
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(home_, ignored);
}

// tzset makes the C time functions read the TZ just set.
void useBerlinTime() {
  ::setenv("TZ", "Europe/Berlin", 1);
  ::tzset();
}

}  // namespace bench
