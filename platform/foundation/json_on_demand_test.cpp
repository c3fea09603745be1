#include "platform/foundation/json_on_demand.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace foundation {
namespace {

// Texts and keys are scanned for quotes and backslashes many bytes at a time. A text whose
// escape sits at either end of such a block, or that is followed by white space, must read
// as a full parse reads it.

/// Texts of every length up to 40, plain and with an escape at the first, the last, and the
/// bytes around a 16-byte boundary, in turn.
std::vector<std::string> textsAroundBlockEdges() {
  std::vector<std::string> texts;
  for (std::size_t length = 0; length <= 40; ++length) {
    const std::string plain(length, 'a');
    texts.push_back(plain);
    for (const std::size_t at : {std::size_t{0}, length / 2, std::size_t{14}, std::size_t{15}, std::size_t{16},
                                 std::size_t{17}, length == 0 ? 0 : length - 1}) {
      if (at >= length) continue;
      std::string escaped = plain;
      escaped[at] = '"';  // written as \" in JSON
      texts.push_back(escaped);
      escaped[at] = '\\';
      texts.push_back(escaped);
    }
  }
  return texts;
}

TEST(JSONOnDemand, TextsAndKeysReadAsAFullParseReadsThem) {
  for (const std::string& text : textsAroundBlockEdges()) {
    for (const char* space : {"", " \n\t "}) {
      const std::string quoted = nlohmann::json(text).dump();
      // The text as key and as value, with the following member after it.
      const std::string document = "{" + quoted + space + ":" + quoted + space + ",\"next\":" + quoted + space + "}";
      std::vector<std::pair<std::string, std::string>> read;
      const auto outcome = json::readObjectDocument(document, [&](json::Value& root) {
        json::forEachField(root, [&](std::string_view key, json::Value& value) {
          std::string got;
          EXPECT_TRUE(json::read(value, got)) << document;
          read.emplace_back(std::string(key), got);
        });
      });
      ASSERT_TRUE(outcome.ok()) << document;
      const std::vector<std::pair<std::string, std::string>> expected{{text, text}, {"next", text}};
      EXPECT_EQ(read, expected) << document;
    }
  }
}

TEST(JSONOnDemand, OtherFormsAreNoTextAndAreCheckedStill) {
  struct Case {
    const char* document;
    bool fits;
    bool isJSON;
  };
  const Case cases[] = {
      {R"({"a":"x"})", true, true},        {R"({"a":null})", false, true},  {R"({"a":12})", false, true},
      {R"({"a":[1,"b"]})", false, true},   {R"({"a":{"b":1}})", false, true}, {R"({"a":nul})", false, false},
      {R"({"a":"\u00fc"})", true, true},   {R"({"a":"\x"})", false, false},
  };
  for (const Case& c : cases) {
    bool fits = false;
    const auto read = json::readObjectDocument(c.document, [&](json::Value& root) {
      json::forEachField(root, [&](std::string_view, json::Value& value) {
        std::string text;
        fits = json::read(value, text);
      });
    });
    EXPECT_EQ(read.ok(), c.isJSON) << c.document;
    if (c.isJSON) {
      EXPECT_EQ(fits, c.fits) << c.document;
    }
  }
}

}  // namespace
}  // namespace foundation
