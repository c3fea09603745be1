# Release builds are hardened as Debian hardens its packages: the flags come from
# dpkg-buildflags with every hardening feature on (stack protector, fortified libc calls,
# format checks, read-only relocations bound at start-up). Its optimisation level and
# debug information are left out: Release keeps -O2 -DNDEBUG as set above, and the
# package strips the programs anyway. Sanitized and fuzzing builds stay as they are.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT VELLOQUIN_SANITIZE)
  find_program(VELLOQUIN_DPKG_BUILDFLAGS dpkg-buildflags)
  if(VELLOQUIN_DPKG_BUILDFLAGS)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${VELLOQUIN_DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
      separate_arguments(flags UNIX_COMMAND "${flags}")
      list(FILTER flags EXCLUDE REGEX "^(-g.*|-O.*|-ffile-prefix-map=.*|-fdebug-prefix-map=.*)$")
      if(kind STREQUAL "LDFLAGS")
        add_link_options(${flags})
      else()
        add_compile_options(${flags})
      endif()
    endforeach()
  else()
    message(STATUS "dpkg-buildflags not found: Release build without Debian's hardening flags")
  endif()
endif()
