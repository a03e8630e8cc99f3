# Run after a test program is built: lists its tests and writes one CTest test
# per test suite, named <folder>.<suite>, that runs the suite's tests in one
# process. A suite instantiated once is named without its instantiation
# ("Cases/FooTest" is <folder>.FooTest), so that the names stay short.
#
#   cmake -D EXE=... -D FOLDER=... -D OUT=... -D TIMEOUT=... -D LIMIT=... -P suites.cmake
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND "${EXE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_VARIABLE errors
                TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${status}):\n${errors}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(shortNames "")
foreach(line IN LISTS lines)
  # Suites stand at the start of a line, their tests are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(NOT suite MATCHES "^DISABLED_")
      list(APPEND suites "${suite}")
      string(REGEX REPLACE "^.*/" "" short "${suite}")
      list(APPEND shortNames "${short}")
    endif()
  endif()
endforeach()
set(script "")
foreach(suite IN LISTS suites)
  string(REGEX REPLACE "^.*/" "" short "${suite}")
  set(same "${shortNames}")
  list(FILTER same INCLUDE REGEX "^${short}$")
  list(LENGTH same count)
  if(count EQUAL 1)
    set(name "${FOLDER}.${short}")
  else()
    set(name "${FOLDER}.${suite}")
  endif()
  string(APPEND script
    "add_test([==[${name}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${TIMEOUT} ENVIRONMENT "
    "[==[QT_QPA_PLATFORM=offscreen;KT36_TEST_TIMEOUT=${LIMIT}]==])\n")
endforeach()
file(WRITE "${OUT}" "${script}")
