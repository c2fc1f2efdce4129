# Checks that every C++ source of the tree is formatted by the project's
# .clang-format: cmake -DSOURCE_DIR=... -DCLANG_FORMAT=... -P format_check.cmake
set(files "")
foreach(dir korvane platform tessaro start tests fuzz bench tools)
  file(GLOB_RECURSE found "${SOURCE_DIR}/${dir}/*.cpp" "${SOURCE_DIR}/${dir}/*.h")
  list(APPEND files ${found})
endforeach()
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no sources found under ${SOURCE_DIR}")
endif()
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run -Werror ${files}
                WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "sources differ from .clang-format: run clang-format -i on the files named above")
endif()
message(STATUS "${count} sources formatted")
