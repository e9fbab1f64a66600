# The flags Debian builds its packages with, as dpkg-buildflags gives them, with every
# hardening feature on (the default leaves out -z now): fortified string and memory functions,
# a strong stack protector, a read-only relocation table bound at start-up, and PIE. The
# reproducible-build features come along: dpkg-buildflags maps the source folder away too.

if(NOT MORVALEN_DEBIAN_FLAGS)
    return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
set(debian_maint_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
if(debian_maint_options STREQUAL "")
    set(debian_maint_options "hardening=+all")
endif()

# morvalen_debian_flags(VAR FLAG): VAR holds dpkg-buildflags' FLAG as a list of options.
function(morvalen_debian_flags var flag)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${debian_maint_options}"
            ${DPKG_BUILDFLAGS} --get ${flag}
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(value UNIX_COMMAND "${value}")
    set(${var} "${value}" PARENT_SCOPE)
endfunction()

morvalen_debian_flags(debian_cppflags CPPFLAGS)
morvalen_debian_flags(debian_cflags CFLAGS)
morvalen_debian_flags(debian_cxxflags CXXFLAGS)
morvalen_debian_flags(debian_ldflags LDFLAGS)
add_compile_options(${debian_cppflags} "$<$<COMPILE_LANGUAGE:C>:${debian_cflags}>"
    "$<$<COMPILE_LANGUAGE:CXX>:${debian_cxxflags}>")
add_link_options(${debian_ldflags})
message(STATUS "Debian's flags (${debian_maint_options}): ${debian_cppflags} ${debian_cxxflags} ${debian_ldflags}")
