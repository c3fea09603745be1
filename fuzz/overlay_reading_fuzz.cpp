// Arbitrary bytes as "widget-state.json": decoded, pruned, and written back; what is
// written must read back as the same overlay.
#include "data/local_state.hpp"
#include "fuzz/fuzz_target.hpp"

VELLOQUIN_FUZZ_TARGET(overlay_reading) {
  using velloquin::LocalState;
  LocalState state = LocalState::decode(bytes);
  if (!(LocalState::decode(state.encoded()) == state)) velloquin::fuzz::broken();
  state.prune(std::nullopt, foundation::Date{1772442900});
  if (!(LocalState::decode(state.encoded()) == state)) velloquin::fuzz::broken();
}
