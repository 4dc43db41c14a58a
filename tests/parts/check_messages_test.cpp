/*
 * Tests how a list check ends. checkEnding turns the file name, a CheckSummary of row counts and
 * whether reading failed into an ExitStatus, whether the output is kept, and a French message.
 * exitStatusMeaning and stoppedCheckMessage give the page's wording for each status.
 */
#include "check_messages.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace velmora::parts {
namespace {

// One ending to check: the rows read and failed, whether the read failed, and the status, output
// keeping and message expected; success is expected to give an empty message.
struct EndingCase {
  const char* what;
  std::size_t rows;
  std::size_t failed;
  bool readFailed;
  ExitStatus status;
  bool keepsOutput;
  std::string message;
};

// A failed read outweighs the rows' count: the rows then counted are only the
// part of the list that was read.
TEST(CheckEnding, FollowsTheReadThenTheRowsNotComputed) {
  using enum ExitStatus;
  const EndingCase cases[] = {
      {"every row computed", 3, 0, false, Success, true, ""},
      {"an empty list", 0, 0, false, Success, true, ""},
      {"rows not computed", 5, 2, false, SomeRowsNotComputed, true,
       "liste.csv : 2 ligne(s) sur 5 non calculée(s)"},
      {"a read that failed", 5, 2, true, NothingWritten, false,
       "« liste.csv » : lecture interrompue, rien n'est écrit"},
      {"a read that failed before any row", 0, 0, true, NothingWritten, false,
       "« liste.csv » : lecture interrompue, rien n'est écrit"},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.what);
    CheckSummary summary;
    summary.rows = c.rows;
    summary.failed = c.failed;
    // Computed rows are what the failed ones leave: 5 rows with 2 failed give 3.
    summary.computed = c.rows - c.failed;
    const CheckEnding ending = checkEnding("liste.csv", summary, c.readFailed);
    EXPECT_EQ(ending.status, c.status);
    EXPECT_EQ(ending.keepsOutput(), c.keepsOutput);
    EXPECT_EQ(ending.message, c.message);
  }
}

struct MeaningCase {
  ExitStatus status;
  std::size_t rows;
  std::size_t failed;
  std::string meaning;
};

// The page shows no exit status: it says what the status means, in the checker's words.
TEST(ExitStatusMeaning, SaysEachStatusWithTheRowsCounted) {
  // The counts appear only in the first two meanings; the NothingWritten one says the same
  // whatever they are.
  const MeaningCase cases[] = {
      {ExitStatus::Success, 3, 0, "Toutes les lignes sont calculées (3 ligne(s))."},
      {ExitStatus::SomeRowsNotComputed, 5, 2,
       "2 ligne(s) sur 5 n'ont pas pu être calculées : le fichier vérifié dit pourquoi dans sa "
       "colonne Verdict."},
      {ExitStatus::NothingWritten, 5, 2, "La liste n'est pas vérifiée : rien n'est écrit."},
  };
  for (const MeaningCase& c : cases) {
    // Each case is traced by the status's exit code.
    SCOPED_TRACE(exitCode(c.status));
    CheckSummary summary;
    summary.rows = c.rows;
    summary.failed = c.failed;
    EXPECT_EQ(exitStatusMeaning(c.status, summary), c.meaning);
  }
  EXPECT_EQ(stoppedCheckMessage("liste.csv"),
            "« liste.csv » : la vérification s'est arrêtée, rien n'est écrit");
}

}  // namespace
}  // namespace velmora::parts
