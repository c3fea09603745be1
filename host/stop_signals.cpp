/*
 * Lets SIGINT and SIGTERM stop a running host by shutting down its reload listener. The listener
 * is published through an atomic pointer that the handler reads, and the previous handlers are
 * restored after the body returns.
 */
#include "host/stop_signals.hpp"

#include <signal.h>

#include <atomic>

namespace host {
namespace {

// Null outside `runUntilSignalled`, so a signal arriving then does nothing.
std::atomic<widgetkit::ReloadListener*> signalledListener{nullptr};

extern "C" void stopOnSignal(int) {
  if (auto* listener = signalledListener.load()) listener->shutdown();
}

}  // namespace

void runUntilSignalled(widgetkit::ReloadListener& listener, const std::function<void()>& body) {
  // Published before the handlers are installed, so any signal they catch finds the listener.
  signalledListener = &listener;
  struct sigaction stop {};
  stop.sa_handler = stopOnSignal;
  sigemptyset(&stop.sa_mask);
  struct sigaction oldInt {}, oldTerm {};
  ::sigaction(SIGINT, &stop, &oldInt);
  ::sigaction(SIGTERM, &stop, &oldTerm);
  // Once `body` returns, the old handlers go back first, and the pointer is cleared only after
  // that.
  body();
  ::sigaction(SIGINT, &oldInt, nullptr);
  ::sigaction(SIGTERM, &oldTerm, nullptr);
  signalledListener = nullptr;
}

}  // namespace host
