// How reload requests travel from any process to the running host: one datagram per
// request on a Unix socket in the private runtime folder (runtime_folder.hpp).
//
// With no host listening a request is dropped in silence, as a reload for widgets nobody
// shows has nothing to do. A host whose queue is full (busy or stopped) is waited for, up
// to a bound for all requests of one sink together; what still finds no room then is
// counted as undelivered.
//
//   widgetkit::SocketReloadSink{}.reload("BoardTasks");
//
// The host listens, and stops from another thread or a signal handler:
//
//   auto opened = widgetkit::ReloadListener::open();
//   if (!opened) { std::cerr << opened.error().localizedDescription; return; }
//   while (auto request = opened.value()->receive()) {
//     request->kind;   // absent: every kind
//   }
//   // elsewhere: listener.shutdown();
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "platform/foundation/result.hpp"
#include "platform/foundation/unique_fd.hpp"
#include "platform/widgetcenter/runtime_folder.hpp"
#include "platform/widgetcenter/widget_center_error.hpp"
#include "platform/widgetcenter/widget_center.hpp"

namespace widgetkit {

struct ReloadRequest {
  /// Absent: reload every kind.
  std::optional<std::string> kind;
  friend bool operator==(const ReloadRequest&, const ReloadRequest&) = default;
};

/// The requests gathered for one round: however many arrived, each kind is reloaded once.
class ReloadBatch {
 public:
  ReloadBatch() = default;
  ReloadBatch(const ReloadRequest& request) { add(request); }  // NOLINT: one request is a batch

  void add(const ReloadRequest& request);
  void merge(const ReloadBatch& other);
  bool empty() const { return !everything_ && kinds_.empty(); }
  /// True when a request in the batch asks for `kind` (or for every kind).
  bool covers(std::string_view kind) const;

 private:
  bool everything_ = false;
  std::set<std::string, std::less<>> kinds_;
};

/// The datagram for a request: "reload-all", or "reload:" followed by the kind's bytes.
std::string encodeReloadRequest(const ReloadRequest& request);
/// Absent for anything that is not such a datagram.
std::optional<ReloadRequest> decodeReloadRequest(std::string_view datagram);

/// The largest datagram either side handles; longer requests are dropped.
inline constexpr std::size_t maximumReloadDatagram = 4096;

class SocketReloadSink final : public ReloadSink {
 public:
  /// Without a path the socket is looked up (from the environment) at each request.
  explicit SocketReloadSink(std::optional<std::filesystem::path> socketPath = std::nullopt,
                            std::chrono::milliseconds patience = kPatience)
      : socketPath_(std::move(socketPath)), patience_(patience) {}

  void reload(const std::optional<std::string>& kind) override;

  /// How long this sink waits in all for room in a full queue.
  static constexpr std::chrono::milliseconds kPatience{2000};
  /// Requests given up after the wait: the host listens but took none of them.
  std::size_t undelivered() const;

 private:
  std::optional<std::filesystem::path> socketPath_;
  std::chrono::milliseconds patience_;
  mutable std::mutex mutex_;
  std::optional<std::chrono::steady_clock::time_point> giveUpAt_;
  std::size_t undelivered_ = 0;
};

class ReloadListener {
 public:
  /// The listener, or why there is none; the kind `anotherHostListens` tells a host
  /// listening there already apart from a broken folder or socket.
  using Opened = foundation::Result<std::unique_ptr<ReloadListener>, WidgetCenterError>;

  /// Prepares the private folder and binds the socket. Refuses when another listener is
  /// already bound there; a socket file left by a listener that died is replaced.
  static Opened open(const std::filesystem::path& socketPath = centreSocketPath());

  ReloadListener(const ReloadListener&) = delete;
  ReloadListener& operator=(const ReloadListener&) = delete;
  /// Closes the socket and removes its file (when it is still the one we bound).
  ~ReloadListener();

  /// The next request from a process of our own user; waits at most `timeout` (forever
  /// without one). Absent on time-out and once shut down. Malformed datagrams and those
  /// from other users are skipped.
  std::optional<ReloadRequest> receive(std::optional<std::chrono::milliseconds> timeout = std::nullopt);

  /// Every request already queued, without waiting; empty once shut down. A flood is
  /// cut off after `kMostPerBatch` datagrams so the caller gets to draw.
  ReloadBatch takeQueued();
  static constexpr std::size_t kMostPerBatch = 100'000;

  /// Waits at most `timeout` for a request, then takes all that queued up behind it.
  ReloadBatch receiveBatch(std::chrono::milliseconds timeout);

  /// Readable when a datagram waits; for callers with their own event loop.
  int descriptor() const { return socket_.get(); }

  /// Wakes `receive` and makes every later call return at once. Safe from any thread and
  /// from a signal handler.
  void shutdown();
  bool isShutDown() const { return shutDown_.load(); }

  const std::filesystem::path& socketPath() const { return socketPath_; }

  /// Removes the socket file now (when it is still the one we bound), for a host that
  /// has to end without unwinding. The destructor does this too.
  void removeSocketFile();

 private:
  enum class Read { nothing, skipped, request };
  /// One datagram without waiting; `request` is set when it was a request of ours.
  Read readOne(std::optional<ReloadRequest>& request);

  ReloadListener(foundation::UniqueFd socket, foundation::UniqueFd wakeup, std::filesystem::path socketPath, dev_t device,
                 ino_t inode);

  foundation::UniqueFd socket_;
  foundation::UniqueFd wakeup_;
  std::filesystem::path socketPath_;
  dev_t device_;
  ino_t inode_;
  std::atomic<bool> shutDown_{false};
};

}  // namespace widgetkit
