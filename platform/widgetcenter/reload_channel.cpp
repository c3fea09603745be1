#include "platform/widgetcenter/reload_channel.hpp"

#include <fmt/format.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/foundation/unique_fd.hpp"
#include "platform/foundation/file_error.hpp"

namespace widgetkit {
namespace fs = std::filesystem;

namespace {
constexpr std::string_view allPrefix = "reload-all";
constexpr std::string_view kindPrefix = "reload:";

/// Fills a socket address; false when the path does not fit.
bool socketAddress(const fs::path& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  const std::string& text = path.native();
  if (text.empty() || text.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, text.data(), text.size());
  return true;
}

/// True when some process has this socket bound (a datagram connect only succeeds then).
bool someoneListens(const sockaddr_un& address) {
  foundation::UniqueFd probe(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (!probe) return false;
  return ::connect(probe.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}
}  // namespace

std::string encodeReloadRequest(const ReloadRequest& request) {
  if (!request.kind) return std::string(allPrefix);
  return std::string(kindPrefix) + *request.kind;
}

std::optional<ReloadRequest> decodeReloadRequest(std::string_view datagram) {
  if (datagram == allPrefix) return ReloadRequest{};
  if (datagram.starts_with(kindPrefix)) return ReloadRequest{std::string(datagram.substr(kindPrefix.size()))};
  return std::nullopt;
}

void SocketReloadSink::reload(const std::optional<std::string>& kind) {
  const fs::path path = socketPath_.value_or(centreSocketPath());
  // Only a folder that is ours alone can hold our host's socket.
  if (checkPrivateFolder(path.parent_path()) != FolderState::privateToUs) return;
  sockaddr_un address{};
  if (!socketAddress(path, address)) return;
  const std::string datagram = encodeReloadRequest(ReloadRequest{kind});
  if (datagram.size() > maximumReloadDatagram) return;

  foundation::UniqueFd sender(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!sender) return;
  // No listener (ENOENT, ECONNREFUSED): nobody shows widgets, the request has nothing to do.
  // Connected, the socket also becomes writable again once the host's queue has room.
  if (::connect(sender.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return;
  while (true) {
    if (::send(sender.get(), datagram.data(), datagram.size(), MSG_NOSIGNAL) >= 0) return;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return;  // the host went away meanwhile
    // A full queue means a busy or stopped host: wait for room rather than lose the request,
    // but only so long in all, or a host that hangs would hang every sender too.
    const auto now = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    if (!giveUpAt_) giveUpAt_ = now + patience_;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*giveUpAt_ - now);
    if (left <= std::chrono::milliseconds::zero()) {
      ++undelivered_;
      return;
    }
    lock.unlock();
    // Polling for room is not exact for datagrams (another sender may take it first), so
    // the wait is short and the send is tried again.
    pollfd writable{sender.get(), POLLOUT, 0};
    ::poll(&writable, 1, static_cast<int>(std::min<std::chrono::milliseconds::rep>(left.count(), 20)) + 1);
  }
}

std::size_t SocketReloadSink::undelivered() const {
  std::lock_guard lock(mutex_);
  return undelivered_;
}

namespace {
/// A folder or socket unfit to listen on.
WidgetCenterError unavailable(std::string description) {
  return {std::move(description), WidgetCenterError::Kind::channelUnavailable};
}

WidgetCenterError anotherHostListens(const fs::path& socketPath) {
  return {fmt::format("Ein anderer Widget-Host empfängt bereits Anfragen über {}.", socketPath.string()),
          WidgetCenterError::Kind::anotherHostListens};
}
}  // namespace

ReloadListener::Opened ReloadListener::open(const fs::path& socketPath) {
  if (auto prepared = preparePrivateFolder(socketPath.parent_path()); prepared.failed()) {
    return unavailable(prepared.error());
  }
  sockaddr_un address{};
  if (!socketAddress(socketPath, address)) {
    return unavailable(fmt::format("Der Pfad {} ist für einen Socket zu lang.", socketPath.string()));
  }

  struct stat existing {};
  if (::lstat(socketPath.c_str(), &existing) == 0) {
    if (!S_ISSOCK(existing.st_mode)) return unavailable(fmt::format("{} ist keine Socket-Datei.", socketPath.string()));
    if (someoneListens(address)) {
      return anotherHostListens(socketPath);
    }
    ::unlink(socketPath.c_str());  // left behind by a host that ended without cleaning up
  }

  foundation::UniqueFd socket(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  foundation::UniqueFd wakeup(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!socket || !wakeup) {
    return unavailable(fmt::format("Der Socket {} kann nicht angelegt werden: {}", socketPath.string(),
                                   foundation::systemErrorText(errno)));
  }
  const int on = 1;
  // The kernel then tells us each sender's user, so requests of other users are ignored.
  if (::setsockopt(socket.get(), SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0 ||
      ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (errno == EADDRINUSE) {  // another host bound it since we looked
      return anotherHostListens(socketPath);
    }
    return unavailable(fmt::format("Der Socket {} kann nicht geöffnet werden: {}", socketPath.string(),
                                   foundation::systemErrorText(errno)));
  }
  struct stat bound {};
  if (::lstat(socketPath.c_str(), &bound) != 0) {
    return unavailable(fmt::format("Der Socket {} ist verschwunden.", socketPath.string()));
  }
  return std::unique_ptr<ReloadListener>(
      new ReloadListener(std::move(socket), std::move(wakeup), socketPath, bound.st_dev, bound.st_ino));
}

ReloadListener::ReloadListener(foundation::UniqueFd socket, foundation::UniqueFd wakeup, fs::path socketPath,
                               dev_t device, ino_t inode)
    : socket_(std::move(socket)),
      wakeup_(std::move(wakeup)),
      socketPath_(std::move(socketPath)),
      device_(device),
      inode_(inode) {}

void ReloadListener::removeSocketFile() {
  struct stat current {};
  // Only our own socket file: a later host may already have replaced it.
  if (::lstat(socketPath_.c_str(), &current) == 0 && current.st_dev == device_ && current.st_ino == inode_) {
    ::unlink(socketPath_.c_str());
  }
}

ReloadListener::~ReloadListener() {
  removeSocketFile();
}

void ReloadListener::shutdown() {
  shutDown_.store(true);
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(wakeup_.get(), &one, sizeof one);
}

void ReloadBatch::add(const ReloadRequest& request) {
  if (request.kind) {
    kinds_.insert(*request.kind);
  } else {
    everything_ = true;
  }
}

void ReloadBatch::merge(const ReloadBatch& other) {
  everything_ = everything_ || other.everything_;
  kinds_.insert(other.kinds_.begin(), other.kinds_.end());
}

bool ReloadBatch::covers(std::string_view kind) const { return everything_ || kinds_.find(kind) != kinds_.end(); }

ReloadListener::Read ReloadListener::readOne(std::optional<ReloadRequest>& request) {
  request.reset();
  char buffer[maximumReloadDatagram + 1];
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
  iovec data{buffer, sizeof buffer};
  msghdr message{};
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  const ssize_t size = ::recvmsg(socket_.get(), &message, MSG_CMSG_CLOEXEC | MSG_DONTWAIT);
  if (size < 0) return errno == EINTR ? Read::skipped : Read::nothing;
  if ((message.msg_flags & MSG_TRUNC) || static_cast<std::size_t>(size) > maximumReloadDatagram) return Read::skipped;

  bool fromUs = false;
  for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
    if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_CREDENTIALS) {
      ucred sender{};
      std::memcpy(&sender, CMSG_DATA(c), sizeof sender);
      fromUs = sender.uid == ::geteuid();
    }
  }
  if (!fromUs) return Read::skipped;
  request = decodeReloadRequest(std::string_view(buffer, static_cast<std::size_t>(size)));
  return request ? Read::request : Read::skipped;
}

std::optional<ReloadRequest> ReloadListener::receive(std::optional<std::chrono::milliseconds> timeout) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = timeout ? std::optional(Clock::now() + *timeout) : std::nullopt;

  while (!shutDown_.load()) {
    int wait = -1;
    if (deadline) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
      if (left <= 0) return std::nullopt;
      wait = static_cast<int>(std::min<long long>(left, 60'000));
    }
    pollfd fds[2] = {{socket_.get(), POLLIN, 0}, {wakeup_.get(), POLLIN, 0}};
    const int ready = ::poll(fds, 2, wait);
    if (ready < 0 && errno != EINTR) return std::nullopt;
    if (ready <= 0 || !(fds[0].revents & POLLIN)) continue;

    std::optional<ReloadRequest> request;
    if (readOne(request) == Read::request) return request;
  }
  return std::nullopt;
}

ReloadBatch ReloadListener::takeQueued() {
  ReloadBatch batch;
  std::optional<ReloadRequest> request;
  for (std::size_t taken = 0; taken < kMostPerBatch && !shutDown_.load(); ++taken) {
    const Read read = readOne(request);
    if (read == Read::nothing) break;
    if (read == Read::request) batch.add(*request);
  }
  return batch;
}

ReloadBatch ReloadListener::receiveBatch(std::chrono::milliseconds timeout) {
  auto first = receive(timeout);
  if (!first) return {};
  ReloadBatch batch = takeQueued();
  batch.add(*first);
  return batch;
}

}  // namespace widgetkit
