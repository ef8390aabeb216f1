# Run by cpack after it built the package (CPACK_POST_BUILD_SCRIPTS). CPack adds postinst
# and postrm scripts that call ldconfig whenever a shared object lies below /usr/lib, but
# the modules in /usr/lib/velmora are loaded by path, not through the linker's cache, and
# the package needs no maintainer script at all: the desktop's file type, icon and opener
# are picked up by the triggers of the packages that keep those caches. The package is
# built again without the two scripts, its files and control data otherwise unchanged.
foreach(package ${CPACK_PACKAGE_FILES})
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    set(tree ${CPACK_TOPLEVEL_DIRECTORY}/without-scripts)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
    foreach(script postinst postrm)
        if(NOT EXISTS ${tree}/DEBIAN/${script})
            continue()
        endif()
        file(READ ${tree}/DEBIAN/${script} text)
        # Only the script CPack writes is dropped; one with other work in it stays.
        string(REGEX REPLACE "#![^\n]*\n|set -e\n|if \\[ \"\\$1\" = \"[a-z]+\" \\]; then\n|\tldconfig\n|fi\n|\n" "" rest "${text}")
        if(rest STREQUAL "")
            file(REMOVE ${tree}/DEBIAN/${script})
        else()
            message(FATAL_ERROR "${script} does more than call ldconfig:\n${text}")
        endif()
    endforeach()
    execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build ${tree} ${package}
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()
