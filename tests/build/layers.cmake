# The build keeps the folders in their layers: platform -> core -> link /
# channel / settings / fivetone -> print -> mainwin. Read from the tree's own
# compile commands:
#  - each folder's library reaches exactly its own folder and the folders
#    below it that it links;
#  - a file of a folder that includes a header of a folder beside or above it
#    does not compile, and the message names the header; the same file
#    including a header below it compiles.
#  - every file the compiler read for an object file of a folder's library
#    (or for a header the library compiles on its own), as the build's log
#    of dependencies names it and followed through any link, lies in a folder
#    that folder reaches, however the include was spelled; and no symbolic
#    link stands in the tree's folders (layer_includes.py).
# That no file names its header with a ".." or a path from the root is
# includepaths.cmake's check.
#
# Usage: cmake -D SOURCE_DIR=<source> -D BINARY_DIR=<build> -D WORK=<scratch>
#              -D GENERATOR=<the build's generator> -D NINJA=<its ninja>
#              -D PYTHON=<python3> -P layers.cmake

# What each folder's files may include.
set(reach_platform platform)
set(reach_core core platform)
set(reach_link link core platform)
set(reach_channel channel core platform)
set(reach_settings settings core platform)
set(reach_fivetone fivetone core platform)
set(reach_print print link channel settings fivetone core platform)
set(reach_mainwin mainwin print link channel settings fivetone core platform)
set(folders platform core link channel settings fivetone print mainwin)

set(failures 0)
macro(fail message)
  message(SEND_ERROR "${message}")
  math(EXPR failures "${failures} + 1")
endmacro()

# One compile command of each folder's library (any of its files will do:
# they share their flags), as a list of arguments.
# (Only the lines wanted: the file's brackets would hold a CMake list together.)
file(STRINGS ${BINARY_DIR}/compile_commands.json lines REGEX "^  \"(directory|command)\"")
foreach(line IN LISTS lines)
  if(line MATCHES "^  \"directory\"")
    string(JSON directory GET "{${line}}" directory)
  elseif(line MATCHES "^  \"command\"")
    string(JSON command GET "{${line}}" command)
    foreach(folder IN LISTS folders)
      if(NOT DEFINED command_${folder} AND command MATCHES "CMakeFiles/kt36_${folder}\\.dir/")
        separate_arguments(args UNIX_COMMAND "${command}")
        set(command_${folder} "${args}")
        set(directory_${folder} "${directory}")
      endif()
    endforeach()
  endif()
endforeach()

foreach(folder IN LISTS folders)
  if(NOT DEFINED command_${folder})
    fail("no compile command of ${folder}'s library in ${BINARY_DIR}/compile_commands.json")
    continue()
  endif()
  set(reached)
  foreach(arg IN LISTS command_${folder})
    if(arg MATCHES "^-I(.*)$")
      set(dir "${CMAKE_MATCH_1}")
      if(dir STREQUAL SOURCE_DIR)
        fail("${folder}'s library reaches the whole source tree")
      elseif(dir MATCHES "/layers/([a-z0-9]+)$")
        list(APPEND reached ${CMAKE_MATCH_1})
      endif()
    endif()
  endforeach()
  list(SORT reached)
  set(expected ${reach_${folder}})
  list(SORT expected)
  if(NOT reached STREQUAL expected)
    fail("${folder} reaches [${reached}], the layers say [${expected}]")
  endif()
endforeach()

# Compiles a one-line file of `folder` with that folder's flags (syntax only).
function(probe folder header outcome)
  set(args)
  set(skip FALSE)
  foreach(arg IN LISTS command_${folder})
    if(skip)
      set(skip FALSE)
    elseif(arg MATCHES "^-(o|c|MT|MF)$")
      set(skip TRUE)
    elseif(NOT arg STREQUAL "-MD" AND NOT arg MATCHES "ccache$")
      list(APPEND args "${arg}")
    endif()
  endforeach()
  set(file ${WORK}/${folder}/layer_probe.cpp)
  file(WRITE ${file} "#include \"${header}\"\n")
  execute_process(COMMAND ${args} -fsyntax-only ${file}
                  WORKING_DIRECTORY ${directory_${folder}}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${outcome} ${rc} PARENT_SCOPE)
  set(${outcome}_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
# Against the layers: one below including one above, and two side by side
# (the write's sort once came from the book dialog's folder).
foreach(case "platform mainwin/frmMain.h" "core link/session.h" "link settings/FrmCommuBook.h"
             "settings fivetone/Frm5Tone.h" "channel print/printdriver.h")
  separate_arguments(case)
  list(GET case 0 folder)
  list(GET case 1 header)
  if(DEFINED command_${folder})
    probe(${folder} ${header} rc)
    if(rc EQUAL 0)
      fail("a ${folder} file including ${header} compiles")
    elseif(NOT rc_output MATCHES "${header}")
      fail("a ${folder} file including ${header} fails without naming it:\n${rc_output}")
    endif()
  endif()
endforeach()
# With the layers.
foreach(case "platform platform/msgbox.h" "link core/commbook_sort.h"
             "settings core/commbook_sort.h" "print link/FrmEMG.h" "mainwin print/printdriver.h")
  separate_arguments(case)
  list(GET case 0 folder)
  list(GET case 1 header)
  if(DEFINED command_${folder})
    probe(${folder} ${header} rc)
    if(NOT rc EQUAL 0)
      fail("a ${folder} file including ${header} does not compile:\n${rc_output}")
    endif()
  endif()
endforeach()

# What the compiler read, from Ninja's log of dependencies.
if(NOT GENERATOR STREQUAL "Ninja")
  fail("the build's log of what the compiler read is Ninja's: configure ${BINARY_DIR} with -G Ninja")
else()
  set(reached_args)
  foreach(folder IN LISTS folders)
    list(JOIN reach_${folder} "," reached)
    list(APPEND reached_args "${folder}=${reached}")
  endforeach()
  execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/layer_includes.py ${SOURCE_DIR}
                          ${BINARY_DIR} ${NINJA} ${reached_args}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    fail("${out}")
  else()
    message(STATUS "${out}")
  endif()
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} layer check(s) failed")
endif()
