# Every include stays on the include roots. Each folder's include root holds a
# link to that folder alone, but the path after the link is the system's to
# follow: "core/../link/session.h" (quoted or angled) leaves the core folder
# for the link folder, and so does "../link/session.h" written relative to the
# including file; a path from the root passes by the include roots altogether.
# So every #include, #include_next and #import of every C++ file of the tree
# (the program's folders, the tests and the tools alike; also spelled with
# comments inside the directive, with the digraph "%:" for "#", or over lines
# joined by a backslash):
#  - names its file in quotes or angle brackets (a macro could hide any path);
#  - names it by a path without a ".." segment;
#  - names it by a path that does not start at the root.
#
# Usage: cmake -D SOURCE_DIR=<source> -P includepaths.cmake

set(suffixes c cc cpp cxx h hh hpp hxx inc ipp)
list(TRANSFORM suffixes PREPEND "*." OUTPUT_VARIABLE patterns)

# The tree's own files: build trees (a folder with a CMakeCache.txt) and
# hidden folders are none of them.
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(sources)
foreach(entry IN LISTS entries)
  if(entry MATCHES "^\\." OR EXISTS ${SOURCE_DIR}/${entry}/CMakeCache.txt)
    continue()
  endif()
  if(IS_DIRECTORY ${SOURCE_DIR}/${entry})
    list(TRANSFORM patterns PREPEND "${SOURCE_DIR}/${entry}/" OUTPUT_VARIABLE globs)
    file(GLOB_RECURSE found ${globs})
    list(APPEND sources ${found})
  else()
    foreach(pattern IN LISTS patterns)
      string(REPLACE "*" "" suffix "${pattern}")
      if(entry MATCHES "\\${suffix}$")
        list(APPEND sources ${SOURCE_DIR}/${entry})
      endif()
    endforeach()
  endif()
endforeach()

# A comment stands for a blank inside a directive.
set(comment "/\\*([^*]|\\*+[^*/])*\\*+/")
set(blank "([ \t]|${comment})*")
set(failures 0)
foreach(source IN LISTS sources)
  file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
  # The file's lines as the compiler reads them: a backslash at a line's end
  # joins the next line to it.
  file(READ ${source} text)
  string(REPLACE "\\\n" "" text "\n${text}")
  string(REGEX MATCHALL "\n${blank}(#|%:)${blank}(include|import)[^\n]*" lines "${text}")
  foreach(line IN LISTS lines)
    string(SUBSTRING "${line}" 1 -1 line)
    string(REGEX REPLACE "${comment}" " " directive "${line}")
    string(STRIP "${directive}" directive)
    string(REGEX REPLACE "^%:" "#" directive "${directive}")
    if(NOT directive MATCHES "^#[ \t]*(include|include_next|import)([^A-Za-z0-9_]|$)")
      continue()
    endif()
    if(NOT directive MATCHES "^#[ \t]*[a-z_]+[ \t]*(\"([^\"]*)\"|<([^>]*)>)")
      set(reason "names its file through a macro")
    else()
      set(path "${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
      if(path MATCHES "(^|/)\\.\\.(/|$)")
        set(reason "climbs out of its include root with '..'")
      elseif(path MATCHES "^/")
        set(reason "passes by the include roots with a path from the root")
      else()
        continue()
      endif()
    endif()
    # (Indented, the line is shown as it stands.)
    message(SEND_ERROR "An include ${reason}:\n  ${name}: ${line}")
    math(EXPR failures "${failures} + 1")
  endforeach()
endforeach()

list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "no C++ file found under ${SOURCE_DIR}")
endif()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) leave the include roots; name each header from "
                      "its folder's include root (\"link/session.h\"), as the layers allow")
endif()
message(STATUS "${count} files: every include stays on the include roots")
