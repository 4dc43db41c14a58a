/*
 * Maps a CSV header to the columns each calculation input is read from and the columns results are
 * written to. Headers are compared through headerKey, which drops a trailing bracketed unit and
 * keeps only lowercase letters and digits, accents removed; quantityNamed compares that key with
 * each input's header words reduced the same way. The ColumnLayout constructor walks the header
 * once, noting each input's column, the shared-heatsink column and repeated inputs. It then throws
 * for missing or repeated inputs, and finally places the added columns over an earlier run's or
 * after the header. columnLetters and excerpt shape positions and texts for messages.
 */
#include "column_layout.h"

#include <algorithm>
#include <bitset>

#include "text_encoding.h"

namespace velmora::parts {
namespace {

// In the order of Added, so addedHeader indexes it by the enumerator's value; the last three are
// the limits' headers.
constexpr std::string_view kAddedHeaders[] = {"Verdict",
                                              "Tj (°C)",
                                              "Rthrad-air max (°C/W)",
                                              "Décision",
                                              "Pmax sans dissipateur (W)",
                                              "Tamb max sans dissipateur (°C)",
                                              "Pmax avec dissipateur parfait (W)"};

// The letters of Latin-1 from U+00C0 to U+00FF without their accents ('\0' for
// the two signs among them, × and ÷).
constexpr char kLatin1Letters[] =
    "aaaaaaaceeeeiiiidnooooo\0ouuuuypsaaaaaaaceeeeiiiidnooooo\0ouuuuypy";

// Appends the plain letter or digit of a code point, nothing for anything else.
void appendKeyCharacter(std::string& key, char32_t codePoint) {
  if (codePoint >= 'A' && codePoint <= 'Z') {
    key.push_back(static_cast<char>(codePoint - 'A' + 'a'));
  } else if ((codePoint >= 'a' && codePoint <= 'z') || (codePoint >= '0' && codePoint <= '9')) {
    key.push_back(static_cast<char>(codePoint));
  } else if (codePoint >= 0xC0 && codePoint <= 0xFF) {
    const char letter = kLatin1Letters[codePoint - 0xC0];
    if (letter != '\0') key.push_back(letter);
    // The table gives one letter for the ligature and the 'e' is appended after it, so it yields
    // two letters, as œ does below.
    if (codePoint == 0xC6 || codePoint == 0xE6) key.push_back('e');  // æ
  } else if (codePoint == 0x152 || codePoint == 0x153) {
    key.append("oe");
  }
}

// Whether the header ends with the program's first `count` columns, as it writes them.
bool endsWithAddedColumns(const CsvRecord& header, std::size_t count) {
  // A header narrower than the added columns cannot end with them.
  if (header.size() < count) return false;
  const std::size_t first = header.size() - count;
  for (std::size_t added = 0; added < count; ++added) {
    if (header.text(first + added) != kAddedHeaders[added]) return false;
  }
  return true;
}

constexpr std::size_t kExcerptLength = 60;

}  // namespace

std::string_view addedHeader(Added column) {
  return kAddedHeaders[static_cast<std::size_t>(column)];
}

std::string headerKey(std::string_view utf8Header) {
  // A unit at the end, "(°C)" or "[W]", is not part of the name; brackets that
  // words follow are.
  const auto last = utf8Header.find_last_not_of(" \t");
  // Only a bracket that closes the header counts as a unit: "Rthj-air (°C/W)" is cut at its '('
  // and keys as "rthjair", while "Tj (max) x" is left whole.
  if (last != std::string_view::npos && (utf8Header[last] == ')' || utf8Header[last] == ']')) {
    // rfind from the closing bracket finds the nearest opening one, so "a (b) (c)" loses only
    // "(c)"; a bracket at position 0 is kept, so a header such as "(W)" does not become empty.
    const auto unit = utf8Header.rfind(utf8Header[last] == ')' ? '(' : '[', last);
    if (unit != std::string_view::npos && unit > 0) utf8Header = utf8Header.substr(0, unit);
  }
  std::string key;
  forEachCodePoint(utf8Header, [&key](char32_t codePoint) { appendKeyCharacter(key, codePoint); });
  return key;
}

std::optional<Quantity> quantityNamed(std::string_view utf8Header) {
  const std::string key = headerKey(utf8Header);
  for (const InputDescription& described : kInputs) {
    // The first input in kInputs order with a matching word wins; each word's key is recomputed on
    // every call.
    const auto words = described.usedHeaderWords();
    if (std::any_of(words.begin(), words.end(),
                    [&key](std::string_view word) { return key == headerKey(word); })) {
      return described.input;
    }
  }
  return std::nullopt;
}

std::span<const std::string_view> unitsOf(Quantity quantity) {
  return describedInput(quantity).cellUnits();
}

std::string excerpt(std::string_view utf8Text) {
  // The length is in bytes: a text of at most 60 bytes is returned whole, without the ellipsis.
  if (utf8Text.size() <= kExcerptLength) return std::string(utf8Text);
  std::string cut;
  bool full = false;
  forEachCodePoint(utf8Text, [&cut, &full](char32_t codePoint) {
    std::string character;
    appendUtf8(character, codePoint);
    // Once a character would pass 60 bytes, `full` stays set, so no later, shorter character is
    // added: 59 bytes followed by a two-byte "é" stop at 59.
    full = full || cut.size() + character.size() > kExcerptLength;
    if (!full) cut += character;
  });
  return cut + "…";
}

ColumnLayout::ColumnLayout(const CsvRecord& header, bool tambGiven, bool withLimits)
    : addedCount_(withLimits ? kMostAdded : kAddedCount), inputWidth_(header.size()) {
  // Each repeated column named once, in the order found: the message stays short.
  std::bitset<kQuantityCount> repeated;
  std::string repeatedLabels;
  for (std::size_t column = 0; column < header.size(); ++column) {
    // Only the first column keyed "radiateurcommun" is kept; later ones are ignored here.
    if (!heatsinkColumn_ && headerKey(header.text(column)) == "radiateurcommun") {
      heatsinkColumn_ = column;
    }
    const auto quantity = quantityNamed(header.text(column));
    if (!quantity) continue;
    const auto index = static_cast<std::size_t>(*quantity);
    // An input's label is listed the second time its column is seen and never again; inputs_ still
    // takes the latest column, though the constructor throws later anyway.
    if (inputs_[index] && !repeated[index]) {
      repeated.set(index);
      repeatedLabels.append(repeatedLabels.empty() ? "" : ", ").append(kInputs[index].label);
    }
    inputs_[index] = column;
    inputHeaders_[index] = excerpt(header.text(column));
  }

  std::string missing;
  for (const InputDescription& described : kInputs) {
    const auto index = static_cast<std::size_t>(described.input);
    // Tamb may be absent only when the ambient temperature comes from the options; every other
    // input is required.
    const bool optional = described.input == Quantity::Tamb && tambGiven;
    if (!inputs_[index] && !optional)
      missing.append(missing.empty() ? "" : ", ").append(described.label);
  }
  if (!missing.empty()) {
    std::string message = "colonnes absentes de l'en-tête : " + missing;
    // The --tamb hint is added only when Tamb itself is among the missing columns.
    if (!inputs_[static_cast<std::size_t>(Quantity::Tamb)] && !tambGiven) {
      message += " (ou donnez la température ambiante avec --tamb)";
    }
    throw HeaderError(message);
  }
  // Missing columns are reported before repeated ones, so a header with both faults gets only the
  // first message.
  if (!repeatedLabels.empty()) {
    throw HeaderError("colonnes en double dans l'en-tête : " + repeatedLabels,
                      HeaderError::Kind::Repeated);
  }

  // With 10 header columns ending in the four added headers and no limits, firstAdded_ is 6 and
  // the output stays 10 wide; otherwise firstAdded_ is 10 and the output is 14. With limits, all
  // seven headers must end the header, so a list checked before without limits gets seven new
  // columns.
  firstAdded_ = endsWithAddedColumns(header, addedCount_) ? inputWidth_ - addedCount_ : inputWidth_;
  outputWidth_ = firstAdded_ + addedCount_;
}

std::optional<Quantity> ColumnLayout::quantityAt(std::size_t column) const {
  // Empty entries never equal a column, so only a column holding an input is found; its index in
  // inputs_ is the Quantity.
  const auto* const found = std::find(inputs_.begin(), inputs_.end(), column);
  if (found == inputs_.end()) return std::nullopt;
  return static_cast<Quantity>(found - inputs_.begin());
}

std::optional<Added> ColumnLayout::addedAt(std::size_t position) const {
  // Added columns occupy the positions from firstAdded_ up to, but not including, firstAdded_ +
  // addedCount_.
  if (position < firstAdded_ || position >= firstAdded_ + addedCount_) return std::nullopt;
  return static_cast<Added>(position - firstAdded_);
}

std::string columnLetters(std::size_t index) {
  std::string letters;
  // Bijective base 26, with A as one and no zero digit: index 25 gives n = 26 and "Z"; index 27
  // gives n = 28, then 'B' with n = 1, then 'A', so "AB".
  for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return letters;
}

}  // namespace velmora::parts
