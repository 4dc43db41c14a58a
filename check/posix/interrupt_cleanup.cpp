#include "interrupt_cleanup.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <string>

namespace velmora::check {
namespace {

constexpr std::array kInterruptions = {SIGINT, SIGTERM, SIGHUP};

// Written only while the interruptions are blocked, so that the handler never
// sees it half changed. The handler may run only unlink() and raise() on it.
std::string stagedName;
const char* volatile stagedFile = nullptr;
sigset_t maskBeforeHold;

extern "C" void removeStagedFileAndStop(int interruption) {
  if (const char* file = stagedFile) unlink(file);
  // The handler was installed with SA_RESETHAND: the default action is back, and
  // the interruption, raised again, is delivered once the handler returns.
  raise(interruption);
}

sigset_t interruptionSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int interruption : kInterruptions) sigaddset(&set, interruption);
  return set;
}

// Once, the first time a file is named. An interruption the program was started
// to ignore (nohup) stays ignored.
void installHandler() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (const int interruption : kInterruptions) {
    struct sigaction current {};
    sigaction(interruption, nullptr, &current);
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction handler {};
    handler.sa_handler = removeStagedFileAndStop;
    sigemptyset(&handler.sa_mask);
    handler.sa_flags = static_cast<int>(SA_RESETHAND);
    sigaction(interruption, &handler, nullptr);
  }
}

}  // namespace

InterruptionsHeld::InterruptionsHeld() {
  const sigset_t set = interruptionSet();
  sigprocmask(SIG_BLOCK, &set, &maskBeforeHold);
}

InterruptionsHeld::~InterruptionsHeld() { sigprocmask(SIG_SETMASK, &maskBeforeHold, nullptr); }

void removeOnInterruption(const std::filesystem::path& file) {
  installHandler();
  stagedName = file.string();
  stagedFile = stagedName.c_str();
}

void forgetOnInterruption() {
  stagedFile = nullptr;
  stagedName.clear();
}

}  // namespace velmora::check
