# Lays a shipped settings file out where the user has none; a file the user
# has is kept as it is (only its time is renewed, so that the build counts it
# as up to date).
#
#   cmake -D SOURCE=<shipped file> -D TARGET=<file beside the program> -P keepuserfile.cmake
if(EXISTS "${TARGET}")
  file(TOUCH_NOCREATE "${TARGET}")
else()
  get_filename_component(folder "${TARGET}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${SOURCE}" "${TARGET}")
endif()
