# Runs inside CPack after the files are staged and before they are packed (a pre-build
# script): strips the .comment and .note sections the plain strip leaves in the programs,
# and gives every file the date of SOURCE_DATE_EPOCH (the last changelog entry unless the
# environment names another), so two builds of the same source give the same package.
find_program(objcopy NAMES objcopy REQUIRED)
find_program(touch NAMES touch REQUIRED)
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS staged)
  if(NOT IS_SYMLINK "${file}" AND NOT IS_DIRECTORY "${file}")
    file(READ "${file}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
      execute_process(COMMAND "${objcopy}" --remove-section=.comment --remove-section=.note "${file}"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()
  endif()
endforeach()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND "${touch}" --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH}
                          "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" ${staged}
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
