// Starts a program and times it until its window is on screen and drawn, then
// ends it and reports its peak memory.
//
// Usage: velmora_startup_probe [--timeout SECONDS] PROGRAM [ARGUMENT...]
// Prints one JSON line on the standard output:
//   {"mapped_ms": M, "painted_ms": P, "cpu_ms": C, "peak_rss_kib": R, "hwm_at_paint_kib": H}
// M: from just before the program is started to the MapNotify of its first
//    ordinary top-level window; P: to the first drawing into that window, as the
//    X server's Damage extension reports it; C: the processor time the program
//    used, user and system, until it was ended; R: the program's maximum resident set
//    size from wait4() once it has been ended (the figure /usr/bin/time -v prints
//    as "Maximum resident set size"); H: VmHWM read from /proc at the moment the
//    drawing was seen, before the program was ended.
//
// Why this way: polling for the window from outside (xdotool, xwininfo) costs
// tens of milliseconds of granularity and sees a window that is mapped but not
// yet drawn. Here everything is set up with the X server before the clock starts
// (a connection, SubstructureNotify on the root window, a Damage object on the
// root window, which sees drawing into any window on the screen), and the
// events arrive as they happen. Qt windows have no background, so mapping one
// draws nothing: the first damage inside the window is the program's own paint.
// The program is stopped with SIGTERM, from outside, so that it needs no code
// path of its own for the measurement.
//
// Needs a screen with nothing else on it (Xvfb without a window manager).

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "velmora_startup_probe: %s\n", what.c_str());
  std::exit(2);
}

double milliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct FreeDeleter {
  void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

void checkRequest(xcb_connection_t* connection, xcb_void_cookie_t cookie, const char* what) {
  if (Reply<xcb_generic_error_t> error{xcb_request_check(connection, cookie)}) {
    fail(std::string(what) + " failed with X error " + std::to_string(error->error_code));
  }
}

// Waits for the server to have handled every request sent so far.
void roundTrip(xcb_connection_t* connection) {
  Reply<xcb_get_input_focus_reply_t> reply{
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)};
}

bool anyTopLevelOnScreen(xcb_connection_t* connection, xcb_window_t root) {
  Reply<xcb_query_tree_reply_t> tree{
      xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr)};
  if (!tree) fail("cannot list the windows of the screen");
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    Reply<xcb_get_window_attributes_reply_t> attributes{xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, children[i]), nullptr)};
    if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE) return true;
  }
  return false;
}

long highWaterMarkKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

struct TopLevel {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool overrideRedirect = false;
};

bool overlaps(const xcb_rectangle_t& area, const TopLevel& window) {
  return area.x < window.x + window.width && window.x < area.x + area.width &&
         area.y < window.y + window.height && window.y < area.y + area.height;
}

}  // namespace

int main(int argc, char* argv[]) {
  int first = 1;
  double timeoutMs = 30'000;
  if (argc > 2 && std::string_view(argv[1]) == "--timeout") {
    timeoutMs = std::atof(argv[2]) * 1e3;
    first = 3;
  }
  if (first >= argc) {
    std::fprintf(stderr, "Usage: %s [--timeout SECONDS] PROGRAM [ARGUMENT...]\n", argv[0]);
    return 2;
  }

  // An X server started without -noreset starts afresh whenever its last client
  // leaves, and refuses connections meanwhile: try again for a while.
  int screenNumber = 0;
  xcb_connection_t* connection = nullptr;
  for (int attempt = 0;; ++attempt) {
    connection = xcb_connect(nullptr, &screenNumber);
    const int error = xcb_connection_has_error(connection);
    if (error == 0) break;
    xcb_disconnect(connection);
    if (attempt == 100) {
      fail("cannot connect to the X server (is DISPLAY set?), xcb error " + std::to_string(error));
    }
    usleep(20'000);
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
  const xcb_window_t root = screens.data->root;

  const xcb_query_extension_reply_t* damageExtension =
      xcb_get_extension_data(connection, &xcb_damage_id);
  if (damageExtension == nullptr || damageExtension->present == 0) {
    fail("the X server has no Damage extension");
  }
  Reply<xcb_damage_query_version_reply_t> version{xcb_damage_query_version_reply(
      connection,
      xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
      nullptr)};
  if (!version) fail("the Damage extension does not answer");
  const auto damageNotify =
      static_cast<std::uint8_t>(damageExtension->first_event + XCB_DAMAGE_NOTIFY);

  const std::uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  checkRequest(
      connection,
      xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &rootEvents),
      "watching the root window");
  const xcb_damage_damage_t damage = xcb_generate_id(connection);
  checkRequest(
      connection,
      xcb_damage_create_checked(connection, damage, root, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY),
      "creating a Damage object");

  // The window of a program ended just before may still be going away.
  const double settleStart = milliseconds();
  while (anyTopLevelOnScreen(connection, root)) {
    if (milliseconds() - settleStart > 5'000) fail("another window is on the screen");
    usleep(10'000);
  }
  xcb_damage_subtract(connection, damage, XCB_NONE, XCB_NONE);
  roundTrip(connection);
  while (Reply<xcb_generic_event_t> stale{xcb_poll_for_event(connection)}) {
  }

  // The program's standard output goes to our standard error: ours carries the result.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);

  const double start = milliseconds();
  pid_t pid = 0;
  if (const int error = posix_spawnp(&pid, argv[first], &actions, nullptr, argv + first, environ)) {
    fail(std::string("cannot start ") + argv[first] + ": " + std::strerror(error));
  }
  posix_spawn_file_actions_destroy(&actions);

  std::map<xcb_window_t, TopLevel> topLevels;
  xcb_window_t target = XCB_NONE;
  double mappedAt = 0;
  double paintedAt = 0;
  long highWaterMark = -1;
  const int fd = xcb_get_file_descriptor(connection);

  while (paintedAt == 0) {
    Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection)};
    if (!event) {
      if (xcb_connection_has_error(connection) != 0) fail("lost the connection to the X server");
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid)
        fail("the program ended before its window was drawn");
      const double left = timeoutMs - (milliseconds() - start);
      if (left <= 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        fail("no window was drawn in time");
      }
      // Waking up now and then notices a program that ended without a window.
      pollfd wait{fd, POLLIN, 0};
      poll(&wait, 1, static_cast<int>(left < 50 ? left + 1 : 50));
      continue;
    }

    const std::uint8_t type = event->response_type & 0x7f;
    if (type == 0) {
      const auto* error = reinterpret_cast<const xcb_generic_error_t*>(event.get());
      fail("X error " + std::to_string(error->error_code));
    } else if (type == XCB_CREATE_NOTIFY) {
      const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(event.get());
      if (created->parent == root) {
        topLevels[created->window] = {created->x, created->y, created->width, created->height,
                                      created->override_redirect != 0};
      }
    } else if (type == XCB_CONFIGURE_NOTIFY) {
      const auto* configured = reinterpret_cast<const xcb_configure_notify_event_t*>(event.get());
      if (const auto found = topLevels.find(configured->window); found != topLevels.end()) {
        found->second.x = configured->x;
        found->second.y = configured->y;
        found->second.width = configured->width;
        found->second.height = configured->height;
      }
    } else if (type == XCB_DESTROY_NOTIFY) {
      topLevels.erase(reinterpret_cast<const xcb_destroy_notify_event_t*>(event.get())->window);
    } else if (type == XCB_MAP_NOTIFY) {
      const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
      const auto found = topLevels.find(mapped->window);
      if (target == XCB_NONE && found != topLevels.end() && !found->second.overrideRedirect) {
        target = mapped->window;
        mappedAt = milliseconds();
      }
    } else if (type == damageNotify) {
      const auto* damaged = reinterpret_cast<const xcb_damage_notify_event_t*>(event.get());
      if (target != XCB_NONE && overlaps(damaged->area, topLevels[target])) {
        paintedAt = milliseconds();
        highWaterMark = highWaterMarkKib(pid);
      } else {
        // Anything drawn elsewhere: empty the region so that the next drawing is reported.
        xcb_damage_subtract(connection, damage, XCB_NONE, XCB_NONE);
        xcb_flush(connection);
      }
    }
  }

  kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) fail("cannot collect the ended program");
  xcb_damage_destroy(connection, damage);
  xcb_disconnect(connection);

  const auto toMs = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
  };
  std::printf(
      "{\"mapped_ms\": %.3f, \"painted_ms\": %.3f, \"cpu_ms\": %.3f, "
      "\"peak_rss_kib\": %ld, \"hwm_at_paint_kib\": %ld}\n",
      mappedAt - start, paintedAt - start, toMs(usage.ru_utime) + toMs(usage.ru_stime),
      usage.ru_maxrss, highWaterMark);
  return 0;
}
