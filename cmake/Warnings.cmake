function(bakewise_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  # A local that a longjmp (the libpng and libjpeg error paths) may leave
  # stale is undefined behaviour, not a style matter: it stops the build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Werror=clobbered)
  endif()
endfunction()
