/*
 * Builds cache keys by appending the raw bytes of every input to a string. Doubles and ints go in
 * as their in-memory bytes and enums as one char each. Optional values go in as a marker char,
 * followed by the value only when it is present, so a missing value never matches a present one.
 */
#include "platform/ui/layout/text_cache_key.hpp"

namespace ui::layout {

namespace {

void appendBytes(std::string& key, const void* data, std::size_t n) {
  key.append(static_cast<const char*>(data), n);
}
void appendDouble(std::string& key, double v) { appendBytes(key, &v, sizeof v); }
void appendColor(std::string& key, const RGBA& c) {
  appendDouble(key, c.r);
  appendDouble(key, c.g);
  appendDouble(key, c.b);
  appendDouble(key, c.a);
}
void appendFont(std::string& key, const Font& f) {
  appendDouble(key, f.size);
  // Weight and design are cut to one byte each, so they stay apart only while their values fit in
  // a char.
  key += static_cast<char>(f.weight);
  key += static_cast<char>(f.design);
  key += f.monospacedDigits ? 'm' : 'p';
}

}  // namespace

std::string fontKey(const Font& f) {
  std::string key;
  appendFont(key, f);
  return key;
}

std::string runsKey(const std::vector<TextRunSpec>& runs) {
  std::string key;
  for (const auto& r : runs) {
    key += r.text;
    // The NUL ends the run's text, so the text's bytes cannot run into the font bytes that follow.
    key += '\0';
    appendFont(key, r.font);
    appendColor(key, r.color);
    appendDouble(key, r.tracking);
    key += r.underline ? 'u' : '-';
    if (r.underline) appendColor(key, *r.underline);
    key += r.strikethrough ? 's' : '-';
    if (r.strikethrough) appendColor(key, *r.strikethrough);
  }
  return key;
}

std::string textCacheKey(const TextSpec& request, const ProposedSize& p) {
  std::string key = runsKey(request.runs);
  key += '|';
  // A missing line limit is written as -1.
  const int limit = request.lineLimit.value_or(-1);
  appendBytes(key, &limit, sizeof limit);
  key += static_cast<char>(request.alignment);
  appendDouble(key, request.minimumScaleFactor);
  // The marker comes first, so an unspecified width and a width of any value give different keys.
  key += p.width ? 'w' : '-';
  if (p.width) appendDouble(key, *p.width);
  key += p.height ? 'h' : '-';
  if (p.height) appendDouble(key, *p.height);
  return key;
}

std::string symbolCacheKey(const std::optional<std::string>& ligature, const Font& font, RGBA color) {
  // None is written as its own fixed string, followed by the same NUL separator that a ligature
  // name gets.
  std::string key = ligature.value_or("\x01");
  key += '\0';
  appendFont(key, font);
  appendColor(key, color);
  return key;
}

}  // namespace ui::layout
