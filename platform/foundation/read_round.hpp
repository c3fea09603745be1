// A round of reads that should all see one version of the files: a host fetching the
// timelines of several widgets at one moment opens one, and a reader that would check
// and read a shared file again for every ask may answer the later asks of the round
// with what it read first. Rounds belong to the thread that opens them; a round opened
// inside another joins it.
//
//   {
//     foundation::ReadRound round;
//     for (auto& widget : due) fetch(widget);   // one check of the files, not one per widget
//   }
#pragma once

#include <cstdint>

namespace foundation {

class ReadRound {
 public:
  ReadRound();
  ~ReadRound();
  ReadRound(const ReadRound&) = delete;
  ReadRound& operator=(const ReadRound&) = delete;

  /// The round open on this thread: 0 outside any, and a number no other round had.
  static std::uint64_t current();

 private:
  bool outermost_ = false;
};

}  // namespace foundation
