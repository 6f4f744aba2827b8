#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/PrintableText.h"

namespace engine {
namespace {

TEST(PrintableTextTest, EscapesControlsAndBrokenUtf8AndKeepsWellFormedCharacters) {
  using namespace std::string_literals;
  const struct {
    std::string text;
    std::string printed;
  } cases[] = {
      {"plain words", "plain words"},
      {"a\0b"s, "a\\x00b"},
      {"line\nfeed\x7f", "line\\x0afeed\\x7f"},
      {"\x7f"
       "ELF\x02\x01",
       "\\x7fELF\\x02\\x01"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xaf", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xaf"},
      {"\xff\xfe", "\\xff\\xfe"},
      {"\xc3", "\\xc3"},  // a character cut short by the end
      {"\xc3"
       "A",
       "\\xc3A"},                                    // a lead byte without its continuation
      {"\xc0\xaf", "\\xc0\\xaf"},                    // an overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
      {"\xc2\x85", "\\xc2\\x85"},                    // a C1 control character
  };
  for (const auto& testCase : cases) {
    EXPECT_EQ(PrintableText(testCase.text), testCase.printed) << testCase.printed;
  }
}

TEST(PrintableTextTest, CutsLongTextAtACharacterBoundary) {
  EXPECT_EQ(PrintableText(std::string(40, 'a')), std::string(40, 'a'));
  EXPECT_EQ(PrintableText(std::string(41, 'a')), std::string(40, 'a') + "...");
  // The euro sign's three bytes would end past the limit of 4: it goes whole.
  EXPECT_EQ(PrintableText("ab\xe2\x82\xac", 4), "ab...");
  EXPECT_EQ(PrintableText("ab\xe2\x82\xac", 5), "ab\xe2\x82\xac");
}

}  // namespace
}  // namespace engine
