# The Debian package: cpack in a build configured for /usr (scripts/package).

# Debian wants a change log and a copyright file beside the documentation.
string(TIMESTAMP VELMORA_RELEASE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
if(VELMORA_RELEASE_EPOCH)
    execute_process(COMMAND date -u -R -d @${VELMORA_RELEASE_EPOCH}
        OUTPUT_VARIABLE VELMORA_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
# The project itself maintains the package: its address is the one the README names.
set(VELMORA_MAINTAINER "Velmora developers <velmora-developers@velmora.org>")
configure_file(share/package/changelog.in ${CMAKE_BINARY_DIR}/package/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/package/changelog.gz
    COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/package/changelog
    DEPENDS ${CMAKE_BINARY_DIR}/package/changelog
    VERBATIM)
add_custom_target(velmora-changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/package/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/package/changelog.gz share/package/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VELMORA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "runtime for scripts that build dialog boxes and automate the desktop")
# The long description; CPack puts the summary above it and indents it.
set(CPACK_DEBIAN_VELMORA_DESCRIPTION "Velmora runs scripts written in a small line-oriented language: message and
input boxes, one dialog window with its controls, lists, files and folders,
INI files and a registry store, programs, the clipboard and conversations
with other programs.

This package holds the runtime (velmora), the packer that turns a script
into a stand-alone program (velmora-pack), the registry tool (velmora-reg),
the Qt toolkit module, manual pages, editor support, shell completion and
the desktop's file type for *.vel scripts.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Two packages: velmora with everything a script that shows boxes needs, and velmora-sound
# with the sound module, so that a box-only install does not pull SDL2_mixer and its
# decoders; without it PLAY and @MCI play nothing, as in a build without SDL2_mixer.
set(CPACK_DEB_COMPONENT_INSTALL ON)
get_property(VELMORA_PACKAGE_COMPONENTS GLOBAL PROPERTY VELMORA_PACKAGE_COMPONENTS)
list(APPEND VELMORA_PACKAGE_COMPONENTS velmora)
list(REMOVE_DUPLICATES VELMORA_PACKAGE_COMPONENTS)
set(CPACK_COMPONENTS_ALL ${VELMORA_PACKAGE_COMPONENTS})
# Every package carries the copyright file and change log in its own documentation folder;
# a plain cmake --install has them once, in velmora's.
foreach(component IN LISTS VELMORA_PACKAGE_COMPONENTS)
    if(NOT component STREQUAL velmora)
        install(FILES ${CMAKE_BINARY_DIR}/package/changelog.gz share/package/copyright
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/velmora-${component} COMPONENT ${component} EXCLUDE_FROM_ALL)
    endif()
endforeach()
set(CPACK_DEBIAN_VELMORA_PACKAGE_NAME velmora)
set(CPACK_DEBIAN_VELMORA_PACKAGE_SECTION interpreters)
set(CPACK_DEBIAN_SOUND_PACKAGE_NAME velmora-sound)
set(CPACK_DEBIAN_SOUND_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_SOUND_PACKAGE_DEPENDS "velmora (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_SOUND_PACKAGE_RECOMMENDS "timgm6mb-soundfont")
set(CPACK_DEBIAN_SOUND_DESCRIPTION "This package holds the sound module of Velmora: PLAY and the multimedia
command strings of @MCI play WAV, OGG, FLAC and MP3 files and MIDI through
SDL2_mixer. Without it, scripts run as before and play nothing.")
set(CPACK_DEBIAN_PACKAGE_SECTION interpreters)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies come from dpkg-shlibdeps; Qt's picture and font needs and the MIDI
# sound font are loaded at run time, where it cannot see them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_VELMORA_PACKAGE_RECOMMENDS "libqt6svg6, fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEBIAN_VELMORA_PACKAGE_SUGGESTS "velmora-sound")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DropLinkerCacheScripts.cmake)
include(CPack)
