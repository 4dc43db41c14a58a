#include "html_text.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::web {
namespace {

// The page is written in ASCII alone: each escape stands for the character the
// text had, in the form its context reads (the browsers' tests read the French
// texts the page shows; this, the characters its own texts do not have yet).
struct AsciiCase {
  std::string text;
  std::string markup;
  std::string script;
  std::string style;
};

TEST(AsciiPage, EveryCharacterPastAsciiEscapedForItsContext) {
  const AsciiCase cases[] = {
      {"Tj=149 W", "Tj=149 W", "Tj=149 W", "Tj=149 W"},
      // The last character of ASCII stays; the first past it is escaped.
      {"\x7F\u0080", "\x7F&#x80;", "\x7F\\u0080", "\x7F\\000080"},
      {"Tj (\u00B0C)", "Tj (&#xB0;C)", "Tj (\\u00B0C)", "Tj (\\0000B0C)"},
      {"\u00AB a \u00BB\u2026", "&#xAB; a &#xBB;&#x2026;", "\\u00AB a \\u00BB\\u2026",
       "\\0000AB a \\0000BB\\002026"},
      // Past the first plane: a script writes the UTF-16 surrogate pair.
      {"\U0001F600!", "&#x1F600;!", "\\uD83D\\uDE00!", "\\01F600!"},
      {"\U0010FFFF", "&#x10FFFF;", "\\uDBFF\\uDFFF", "\\10FFFF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(asciiMarkup(c.text), c.markup) << c.text;
    EXPECT_EQ(asciiScript(c.text), c.script) << c.text;
    EXPECT_EQ(asciiStyle(c.text), c.style) << c.text;
  }
}

}  // namespace
}  // namespace velmora::web
