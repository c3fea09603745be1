// SIGINT, SIGTERM and SIGHUP noted instead of obeyed at once, for a command that creates
// something to clean up (a preview's scratch copy, the reload socket) or that writes an
// action file and then its overlay entry: killed between the two, the action would stand
// without showing. The command asks at its own safe points whether to end, and then ends
// as the signal would have, after cleaning up.
//
//   host::EndingSignals ending;                  // before anything is created
//   auto scratch = PreviewScratch::open(…);
//   if (ending.received()) return …;             // scratch removed on the way out
//   runTappedIntent(…);                          // never cut between its two writes
//   scratch.reset();
//   ending.endIfReceived();                      // dies by the signal, if one came
#pragma once

namespace host {

class EndingSignals {
 public:
  /// From now on the three signals are only noted, until the object ends.
  EndingSignals();
  /// The handlers before are put back.
  ~EndingSignals();
  EndingSignals(const EndingSignals&) = delete;
  EndingSignals& operator=(const EndingSignals&) = delete;

  /// A signal came since construction (any time, on any thread).
  bool received() const { return signal() != 0; }
  /// The first signal noted, or 0.
  int signal() const;

  /// When a signal was noted: standard output and error flushed, the process ends by that
  /// signal as it would have without us (the shell sees it so). Otherwise nothing.
  void endIfReceived() const;
};

}  // namespace host
