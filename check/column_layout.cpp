/*
 * Maps a CSV header row to the columns the check reads and to the columns it writes. headerKey
 * folds a header to a key of lowercase letters and digits, with any unit at the end dropped. The
 * constructor compares each column's key with quantityNames to find one input column per quantity,
 * and throws HeaderError when one is missing or given twice. It then places each added column,
 * either on a header column that already has its key or after the input's last column.
 */
#include "column_layout.h"

#include <cstdint>

namespace velmora::check {
namespace {

struct QuantityName {
  Quantity quantity;
  std::string_view label;  // the window's label, as messages name it
  // The keys a header's headerKey is compared with.
  std::string_view keys[2];
};

constexpr QuantityName quantityNames[] = {
    {Quantity::Tamb, "Tamb", {"tamb", {}}},
    {Quantity::Pth, "Pth", {"pth", {}}},
    {Quantity::Rthjair, "Rthj-air", {"rthjair", {}}},
    {Quantity::Rthjcase, "Rthj-case", {"rthjcase", {}}},
    // "Tjmax" is the window's label, Tmax the field's name.
    {Quantity::Tmax, "Tjmax", {"tjmax", "tmax"}},
};

// addedHeader indexes this array by the value of Added, so its order must follow that enum's
// order.
constexpr std::string_view addedHeaders[] = {"Verdict", "Tj (°C)", "Rthrad-air max (°C/W)",
                                             "Décision"};

// The letters of Latin-1 from U+00C0 to U+00FF without their accents ('\0' for
// the two signs among them, × and ÷).
constexpr char latin1Letters[] =
    "aaaaaaaceeeeiiiidnooooo\0ouuuuypsaaaaaaaceeeeiiiidnooooo\0ouuuuypy";

// Appends the plain letter or digit of a code point, nothing for anything else.
void appendKeyCharacter(std::string& key, std::uint32_t codePoint) {
  // Capitals are lowered so that the case of a header does not matter.
  if (codePoint >= 'A' && codePoint <= 'Z') {
    key.push_back(static_cast<char>(codePoint - 'A' + 'a'));
  } else if ((codePoint >= 'a' && codePoint <= 'z') || (codePoint >= '0' && codePoint <= '9')) {
    key.push_back(static_cast<char>(codePoint));
  } else if (codePoint >= 0xC0 && codePoint <= 0xFF) {
    const char letter = latin1Letters[codePoint - 0xC0];
    if (letter != '\0') key.push_back(letter);
    // The ligature gives two letters: the table's letter, then this 'e'.
    if (codePoint == 0xC6 || codePoint == 0xE6) key.push_back('e');  // æ
  } else if (codePoint == 0x152 || codePoint == 0x153) {
    key.append("oe");
  }
}

}  // namespace

std::string_view addedHeader(Added column) { return addedHeaders[static_cast<std::size_t>(column)]; }

std::string headerKey(std::string_view utf8Header) {
  // A unit at the end, "(°C)" or "[W]", is not part of the name.
  const auto unit = utf8Header.find_first_of("([");
  // A bracket at position 0 is not taken as a unit. For example, "Tj (°C)" is cut to "Tj " and
  // gives the key "tj", and "Rthj-air" gives "rthjair".
  if (unit != std::string_view::npos && unit > 0) utf8Header = utf8Header.substr(0, unit);

  std::string key;
  std::size_t i = 0;
  while (i < utf8Header.size()) {
    const auto lead = static_cast<unsigned char>(utf8Header[i]);
    // The sequence length comes from the lead byte. A sequence cut short by the end of the text is
    // decoded from the bytes that are there.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask keeps the payload bits of the lead byte. For "°" (C2 B0), 0xC2 & 0x1F is 2, and (2
    // << 6) | 0x30 is 0xB0, which appendKeyCharacter drops.
    std::uint32_t codePoint = length == 1 ? lead : lead & (0x7FU >> length);
    for (std::size_t k = 1; k < length && i + k < utf8Header.size(); ++k) {
      codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8Header[i + k]) & 0x3FU);
    }
    appendKeyCharacter(key, codePoint);
    i += length;
  }
  return key;
}

ColumnLayout::ColumnLayout(std::span<const std::string> headers, bool tambGiven)
    : inputWidth_(headers.size()) {
  std::array<std::optional<std::size_t>, addedCount> existing{};
  std::string repeated;
  for (std::size_t column = 0; column < headers.size(); ++column) {
    const std::string key = headerKey(headers[column]);
    for (const QuantityName& name : quantityNames) {
      if (key != name.keys[0] && key != name.keys[1]) continue;
      auto& slot = inputs_[static_cast<std::size_t>(name.quantity)];
      // A second column for the same quantity is noted by its label, and the later column is the
      // one kept. The error is raised only after missing columns have been checked.
      if (slot) repeated.append(repeated.empty() ? "" : ", ").append(name.label);
      slot = column;
      inputHeaders_[static_cast<std::size_t>(name.quantity)] = headers[column];
    }
    for (std::size_t added = 0; added < addedCount; ++added) {
      // The !existing test keeps the first column that bears an added header's key.
      if (key == headerKey(addedHeaders[added]) && !existing[added]) existing[added] = column;
    }
  }

  std::string missing;
  for (const QuantityName& name : quantityNames) {
    // Tamb may be missing only when --tamb gives the temperature.
    const bool optional = name.quantity == Quantity::Tamb && tambGiven;
    if (!inputs_[static_cast<std::size_t>(name.quantity)] && !optional) {
      missing.append(missing.empty() ? "" : ", ").append(name.label);
    }
  }
  if (!missing.empty()) {
    std::string message = "colonnes absentes de l'en-tête : " + missing;
    // The --tamb hint is added only when Tamb itself is among the missing columns.
    if (!inputs_[static_cast<std::size_t>(Quantity::Tamb)] && !tambGiven) {
      message += " (ou donnez la température ambiante avec --tamb)";
    }
    throw HeaderError(message);
  }
  if (!repeated.empty()) throw HeaderError("colonnes en double dans l'en-tête : " + repeated);

  outputWidth_ = inputWidth_;
  for (std::size_t added = 0; added < addedCount; ++added) {
    // A column already in the header is filled in place. Otherwise the column is appended. For six
    // input columns and none of the added ones present, the added columns go to 6, 7, 8 and 9, and
    // the output width becomes 10.
    outputs_[added] = existing[added] ? *existing[added] : outputWidth_++;
  }
  addedAt_.resize(outputWidth_);
  for (std::size_t added = 0; added < addedCount; ++added) {
    addedAt_[outputs_[added]] = static_cast<Added>(added);
  }
}

std::string columnLetters(std::size_t index) {
  std::string letters;
  // Columns are counted in base 26 with no zero digit. For index 26, n is 27, which gives 'A' and
  // then n = 1, which gives another 'A', so the result is "AA". Index 25 gives "Z".
  for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return letters;
}

}  // namespace velmora::check
