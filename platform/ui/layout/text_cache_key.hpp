// Keys for the caches of measured texts and symbols: every input that changes the result,
// as bytes.
//
//   cache.find(textCacheKey(request, proposal));
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/color.hpp"
#include "platform/ui/font.hpp"
#include "platform/ui/layout/proposal.hpp"
#include "platform/ui/layout/text_request.hpp"

namespace ui::layout {

std::string fontKey(const Font& font);
/// Texts, fonts, colours and decorations of `runs`.
std::string runsKey(const std::vector<TextRunSpec>& runs);
std::string textCacheKey(const TextSpec& request, const ProposedSize& proposal);
/// `ligature` none: the unknown symbol.
std::string symbolCacheKey(const std::optional<std::string>& ligature, const Font& font, RGBA color);

}  // namespace ui::layout
