# Warnings for the project's own targets only; third-party code keeps its flags.
function(velmora_target_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /utf-8 $<$<BOOL:${VELMORA_WERROR}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE
      -Wall -Wextra -Wpedantic -Wconversion
      $<$<BOOL:${VELMORA_WERROR}>:-Werror>)
  endif()
endfunction()
