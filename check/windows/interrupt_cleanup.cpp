#include "interrupt_cleanup.h"

#include <windows.h>

#include <string>

namespace velmora::check {
namespace {

// A console's interruption is handled on a thread of its own: the lock makes it
// wait while the program makes, renames or forgets the file.
SRWLOCK lock = SRWLOCK_INIT;
std::wstring stagedName;

BOOL WINAPI removeStagedFile(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) {
    return FALSE;
  }
  AcquireSRWLockExclusive(&lock);
  // Opened with FILE_SHARE_DELETE: it goes when the ending program closes it.
  if (!stagedName.empty()) DeleteFileW(stagedName.c_str());
  // The lock stays held, so that the file cannot be put in place now; Windows'
  // own handler, next, ends the program.
  return FALSE;
}

}  // namespace

InterruptionsHeld::InterruptionsHeld() { AcquireSRWLockExclusive(&lock); }

InterruptionsHeld::~InterruptionsHeld() { ReleaseSRWLockExclusive(&lock); }

void removeOnInterruption(const std::filesystem::path& file) {
  static const bool installed = SetConsoleCtrlHandler(removeStagedFile, TRUE) != 0;
  static_cast<void>(installed);
  stagedName = file.wstring();
}

void forgetOnInterruption() { stagedName.clear(); }

}  // namespace velmora::check
