/*
 * Defers SIGINT, SIGTERM and SIGHUP while an EndingSignals lives. The constructor saves each
 * earlier handler and installs one that only records the signal number, and the destructor puts
 * the saved handlers back. endIfReceived later ends the process by the recorded signal.
 */
#include "host/ending_signals.hpp"

#include <signal.h>

#include <atomic>
#include <cstdio>
#include <iostream>

namespace host {
namespace {

constexpr int kNoted[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<int> noted{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

extern "C" void noteSignal(int number) {
  int none = 0;
  // Swaps in only from 0, so the first signal noted stays when more arrive.
  noted.compare_exchange_strong(none, number);
}

struct sigaction before[std::size(kNoted)];

}  // namespace

EndingSignals::EndingSignals() {
  noted = 0;
  struct sigaction note {};
  note.sa_handler = noteSignal;
  sigemptyset(&note.sa_mask);
  note.sa_flags = SA_RESTART;  // reads and writes under way carry on
  for (std::size_t i = 0; i < std::size(kNoted); ++i) ::sigaction(kNoted[i], &note, &before[i]);
}

EndingSignals::~EndingSignals() {
  for (std::size_t i = 0; i < std::size(kNoted); ++i) ::sigaction(kNoted[i], &before[i], nullptr);
}

int EndingSignals::signal() const { return noted.load(); }

void EndingSignals::endIfReceived() const {
  const int number = signal();
  if (number == 0) return;
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  struct sigaction fallback {};
  // Default action, so the raise below ends the process instead of being noted again.
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(number, &fallback, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, number);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(number);
}

}  // namespace host
