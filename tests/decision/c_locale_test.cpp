#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

#include "number_text.h"
#include "thermal_decision.h"

namespace velmora::test {

// The program's toolkit sets the C locale from the environment at start; under a
// French desktop that makes strtod and printf use a comma. Nothing here may change.
class UnderFrenchCLocale : public testing::Test {
 protected:
  void SetUp() override {
    // The C runtime of Windows names its locales in its own way.
#ifdef _WIN32
    ASSERT_NE(std::setlocale(LC_ALL, "French_France.1252"), nullptr);
#else
    ASSERT_NE(std::setlocale(LC_ALL, "fr_FR.UTF-8"), nullptr)
        << "fr_FR.UTF-8 is not generated on this machine";
#endif
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(UnderFrenchCLocale, ReadingStaysWithThePeriod) {
  EXPECT_EQ(readFieldNumber("1.5"), 1.5);
  EXPECT_EQ(readFieldNumber("1,5"), 1.0);
  EXPECT_EQ(readFieldNumber("2.5e-1"), 0.25);
}

TEST_F(UnderFrenchCLocale, WritingUsesOnlyTheGivenSeparator) {
  EXPECT_EQ(numberToText(6.5), "6.5");
  EXPECT_EQ(numberToText(6.5, "?"), "6?5");
  EXPECT_EQ(numberToText(1.5e20, "?"), "1?5E+20");
  EXPECT_EQ(numberToText(-1234.57, "\u066b"), "-1234\u066b57");
}

TEST_F(UnderFrenchCLocale, RoundingIgnoresTheLocaleSeparators) {
  EXPECT_EQ(roundToCents(1234.567), 1234.57);
  EXPECT_EQ(roundToCents(0.125), 0.13);
}

TEST_F(UnderFrenchCLocale, VerdictIsUnchanged) {
  const Verdict verdict = decide("25", "10", "62", "5", "150", "?");
  EXPECT_EQ(verdict.kind, VerdictKind::Bof);
  EXPECT_EQ(verdict.text, "Radiateur avec pâte thermique et RTHrad-air <6?5°C/W");
}

}  // namespace velmora::test
