// Cutting a text far longer than its lines could ever show before it is shaped, so a
// pasted paragraph costs no more than what its lines can show.
//
// The bound assumes every user-perceived character as narrow as a tenth of an em at the
// smallest scale, and every line as low as an em: a cut text shows what the whole one
// would, then "…".
//
//   const std::optional<TextSpec> cut = cutOverlongText(request, proposal);
//   const TextSpec& shaped = cut ? *cut : request;
#pragma once

#include <cstddef>
#include <optional>

#include "platform/ui/layout/proposal.hpp"
#include "platform/ui/layout/text_request.hpp"

namespace ui::layout {

/// `request` cut after what it could ever show in `proposal`; none when it is not longer.
std::optional<TextSpec> cutOverlongText(const TextSpec& request, const ProposedSize& proposal);

}  // namespace ui::layout
