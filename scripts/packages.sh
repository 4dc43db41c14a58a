# Sourced by the set-up scripts: the Debian packages the project needs and how to install them.

# The core reads numbers with fast_float and writes them with {fmt}, header-only in
# every build (Linux, Windows, WebAssembly).
VELMORA_NUMBER_PACKAGES=(libfast-float-dev libfmt-dev)

# Building and running the program.
VELMORA_RUN_PACKAGES=(cmake ninja-build g++ qt6-base-dev fonts-liberation
  "${VELMORA_NUMBER_PACKAGES[@]}")

# Driving the real program on a virtual X server and taking its picture.
VELMORA_SCREEN_PACKAGES=(xvfb xauth xdotool imagemagick)

# Running the real program as a native Wayland client under a headless compositor.
VELMORA_WAYLAND_PACKAGES=(weston qt6-wayland)

# Fuzzing the core: libFuzzer is in clang's runtime libraries, which clang does not pull in.
VELMORA_FUZZ_PACKAGES=(cmake ninja-build clang libclang-rt-14-dev "${VELMORA_NUMBER_PACKAGES[@]}")

# Benchmarks: Google Benchmark; a virtual X server; the start-up probe's X libraries
# (xcb and its Damage extension, found through pkg-config); GNU time for the memory
# cross-check.
VELMORA_BENCH_PACKAGES=(libbenchmark-dev xvfb xauth libxcb1-dev libxcb-damage0-dev pkgconf
  time python3)

# Static analysis.
VELMORA_LINT_PACKAGES=(clang-tidy cppcheck clang)

# Reading the window over the accessibility bus as a screen reader does, and the
# widget styles and platform theme Debian ships for Qt 6.
VELMORA_DESKTOP_PACKAGES=(dbus-daemon at-spi2-core python3-pyatspi adwaita-qt6
  qt6-gtk-platformtheme)

# The Windows program: cross-built with MinGW-w64 (GoogleTest from its sources, the
# icon converter made with this machine's compiler and Qt), run under Wine on a
# virtual X server, read back through the clipboard, packaged with NSIS.
VELMORA_WINDOWS_PACKAGES=(cmake ninja-build g++ qt6-base-dev g++-mingw-w64-x86-64
  binutils-mingw-w64-x86-64 googletest wine wine64 fonts-wine nsis locales xclip
  "${VELMORA_NUMBER_PACKAGES[@]}" "${VELMORA_SCREEN_PACKAGES[@]}")

# The browser page: compiled to WebAssembly by Debian's Emscripten and driven in
# Chromium and Firefox ESR by puppeteer-core from npm, and in WebKitGTK (Safari's
# engine) by its WebDriver on a virtual X server, without network (a network
# namespace of its own), its pictures read back with ImageMagick, and heard
# through the Orca screen reader, which speaks through speech-dispatcher into a
# file, on the accessibility bus of a D-Bus session of its own (Chromium's French
# for its own words).
# Debian's npm is named only where npm is missing (web.sh): a Node.js from
# elsewhere brings its own and conflicts with Debian's.
VELMORA_WEB_PACKAGES=(cmake ninja-build emscripten nodejs chromium firefox-esr imagemagick
  webkit2gtk-driver xvfb xauth orca speech-dispatcher dbus-daemon at-spi2-core chromium-l10n
  util-linux iproute2 fonts-liberation "${VELMORA_NUMBER_PACKAGES[@]}")

# Building and running every test, on top of the program's: the test frameworks, the
# identity and package checkers, and all of the above, since the test script also
# fuzzes and analyses the sources and builds the benchmarks.
VELMORA_TEST_PACKAGES=(libgtest-dev locales python3 desktop-file-utils appstream
  appstream-compose librsvg2-bin binutils-mingw-w64-x86-64 lintian dpkg-dev file
  "${VELMORA_SCREEN_PACKAGES[@]}" "${VELMORA_DESKTOP_PACKAGES[@]}" "${VELMORA_WAYLAND_PACKAGES[@]}"
  "${VELMORA_FUZZ_PACKAGES[@]}" "${VELMORA_BENCH_PACKAGES[@]}" "${VELMORA_LINT_PACKAGES[@]}")

# Runs a command as root: directly when we are root, through sudo otherwise.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs whichever of the given Debian packages are missing; on other systems
# it says so and leaves it to CMake to report what is missing.
install_missing_packages() {
  if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
    echo "Not a Debian or Ubuntu system: skipping package installation."
    return 0
  fi
  local missing=() package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# Generates a locale (for example fr_FR.UTF-8) unless it is already there.
ensure_locale() {
  local name=$1
  local short=${name/UTF-8/utf8}
  locale -a 2>/dev/null | grep -qx "$short" && return 0
  [ -f /etc/locale.gen ] || { echo "No /etc/locale.gen: cannot generate $name."; return 0; }
  echo "Generating the $name locale"
  if grep -q "^# *$name UTF-8" /etc/locale.gen; then
    as_root sed -i "s/^# *$name UTF-8/$name UTF-8/" /etc/locale.gen
  elif ! grep -q "^$name UTF-8" /etc/locale.gen; then
    echo "$name UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
  fi
  as_root locale-gen >/dev/null
}
