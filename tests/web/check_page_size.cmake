# velmora.html holds everything it needs and stays small enough to mail or put
# on any static host: at most 1 MiB.
# usage: cmake -DPAGE=velmora.html -P check_page_size.cmake
file(SIZE ${PAGE} size)
math(EXPR limit "1024 * 1024")
if(size GREATER limit)
  message(FATAL_ERROR "${PAGE} is ${size} bytes, more than ${limit}")
endif()
message(STATUS "${PAGE}: ${size} bytes")
