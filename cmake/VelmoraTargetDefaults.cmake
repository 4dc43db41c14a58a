# Settings for the project's own targets only; third-party code keeps its own.
#
# VELMORA_WERROR turns warnings into errors. VELMORA_SANITIZE lists sanitizers
# (for example "address,undefined") to build every target with; a sanitizer
# report then stops the program at once.
set(VELMORA_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address,undefined")

function(velmora_target_defaults target)
  target_compile_features(${target} PRIVATE cxx_std_20)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /utf-8 $<$<BOOL:${VELMORA_WERROR}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE
      -Wall -Wextra -Wpedantic -Wconversion
      $<$<BOOL:${VELMORA_WERROR}>:-Werror>)
  endif()
  if(MINGW)
    # Every program carries its C and C++ runtimes: Windows has no libstdc++ DLL,
    # and a program is then one file to copy. A library's link options are not
    # used: they reach only the programs.
    target_link_options(${target} PRIVATE -static)
  endif()
  # Emscripten leaves C++ exceptions out unless asked; the core reports its
  # errors by them. WebAssembly's own exceptions, which every current browser
  # has, rather than Emscripten's older ones made in JavaScript, which route each
  # call that may throw through a JavaScript function (docs/performance.md).
  if(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -fwasm-exceptions)
    target_link_options(${target} PRIVATE -fwasm-exceptions)
  endif()
  if(VELMORA_SANITIZE)
    target_compile_options(${target} PRIVATE
      -fsanitize=${VELMORA_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=${VELMORA_SANITIZE})
  endif()
endfunction()
