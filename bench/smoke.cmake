# Runs one benchmark program briefly (the arguments after --) and fails
# unless it exits 0 and prints its figures against their goals. CTest's
# "bench" tests call it once per program; the goals themselves are not
# checked there (machines are noisy), only that the program runs and prints.
#   cmake -DBENCH=<program> -P smoke.cmake -- [arguments...]
set(arguments "")
set(after FALSE)
foreach(i RANGE ${CMAKE_ARGC})
  if(after)
    list(APPEND arguments "${CMAKE_ARGV${i}}")
  elseif("${CMAKE_ARGV${i}}" STREQUAL "--")
    set(after TRUE)
  endif()
endforeach()
execute_process(COMMAND ${BENCH} ${arguments} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${BENCH} exited with ${status}: ${err}")
endif()
if(NOT out MATCHES "goal")
  message(FATAL_ERROR "${BENCH} printed no figure against its goal")
endif()
if(out MATCHES "ERROR OCCURRED")
  message(FATAL_ERROR "${BENCH} reported an error")
endif()
