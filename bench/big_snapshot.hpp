// Large, realistic snapshots for the benchmarks, and a throw-away shared folder that
// holds one, so that providers read it as they would in a running host.
//
//   const std::string bytes = bench::generatedSnapshot();            // about 10 MB
//   const std::string small = bench::generatedSnapshot({.tasks = 1000, .events = 1000});
//   bench::SharedFolder folder(bytes);   // providers now load this snapshot
#pragma once

#include <filesystem>
#include <string>

namespace bench {

/// How many of each item a generated snapshot holds; the defaults make about 10 MB.
struct SnapshotSize {
  int tasks = 16000;
  int notes = 1200;
  int events = 4000;
  int cards = 9000;
};

/// Tasks due in March 2025, notes of forty blocks, events on 7 March 2025 and cards
/// due from 8 March 2025 on: compact JSON as the organiser writes it.
std::string generatedSnapshot(const SnapshotSize& size = {});

/// `generatedSnapshot(size)` made by a child process: the building's own heap (much larger
/// than the text) is then not left faulted in for the decodes measured here.
std::string generatedInAnotherProcess(const SnapshotSize& size = {});

/// About `megabytes` MB of generated snapshot, in the proportions of the default.
SnapshotSize snapshotOfMegabytes(int megabytes);

/// An overlay ("widget-state.json") ticking the first `toggles` tasks of a generated
/// snapshot, young enough to survive pruning against it.
std::string generatedOverlay(int toggles);

/// A temporary data home with the app group's shared folder holding `snapshot` as
/// "snapshot.json" (and `overlay`, when given, as "widget-state.json"), in effect
/// (environment and main bundle) while the object lives.
class SharedFolder {
 public:
  explicit SharedFolder(const std::string& snapshot, const std::string& overlay = {});
  ~SharedFolder();
  SharedFolder(const SharedFolder&) = delete;
  SharedFolder& operator=(const SharedFolder&) = delete;

  const std::filesystem::path& home() const { return home_; }
  /// Gives "snapshot.json" a new modification time: the same bytes as a new version.
  void touch() const;
  /// Dates "snapshot.json" an hour back, as a file written long before it is read: its
  /// identity is then trusted without reading it again (see DecodedFile). Later `touch`es
  /// stay in the past for an hour's worth of them.
  void settle() const;

 private:
  std::filesystem::path home_;
};

/// Runs every later date computation in Europe/Berlin, as the tests do.
void useBerlinTime();

}  // namespace bench
