// A fuzz target turns arbitrary bytes into calls of one reader or text routine, which
// must neither crash, hang nor break its own promises on any input.
//
//   VELLOQUIN_FUZZ_TARGET(overlay_reading) {   // `bytes`: the input, a std::string_view
//     velloquin::LocalState::decode(bytes);
//   }
//
// Built with VELLOQUIN_FUZZ_MAIN the file is a libFuzzer program; otherwise the target
// registers itself under its name, and the corpus replay test runs every file of
// corpus/<name>/ through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

namespace velloquin::fuzz {

using Target = void (*)(std::string_view bytes);

/// Every target linked into this program, by name.
inline std::map<std::string, Target>& targets() {
  static std::map<std::string, Target> all;
  return all;
}

inline bool registerTarget(const char* name, Target target) {
  targets().emplace(name, target);
  return true;
}

/// A broken promise: ends the run so the fuzzer keeps the input (and the replay fails).
[[noreturn]] inline void broken() { std::abort(); }

/// Splits fuzz input into pieces at NUL bytes: one input becomes several texts.
class Pieces {
 public:
  explicit Pieces(std::string_view bytes) : rest_(bytes) {}
  bool empty() const { return rest_.empty(); }
  std::string next() {
    const std::size_t end = rest_.find('\0');
    std::string piece(rest_.substr(0, end));
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return piece;
  }
  /// The next byte as a number (0 when none is left).
  std::uint8_t byte() {
    if (rest_.empty()) return 0;
    const auto b = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return b;
  }
  std::string_view rest() const { return rest_; }

 private:
  std::string_view rest_;
};

}  // namespace velloquin::fuzz

#ifdef VELLOQUIN_FUZZ_MAIN
#define VELLOQUIN_FUZZ_ENTRY(name)                                                  \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    name##_input(std::string_view(reinterpret_cast<const char*>(data), size));     \
    return 0;                                                                       \
  }
#else
#define VELLOQUIN_FUZZ_ENTRY(name) \
  [[maybe_unused]] static const bool name##_registered = velloquin::fuzz::registerTarget(#name, &name##_input);
#endif

#define VELLOQUIN_FUZZ_TARGET(name)               \
  static void name##_input(std::string_view bytes); \
  VELLOQUIN_FUZZ_ENTRY(name)                      \
  static void name##_input(std::string_view bytes)
