# Installing the game the way Debian installs games, and its .deb:
#   make install [PREFIX=/usr/local] [DESTDIR=…]   make package
# The binary goes under games/, with a desktop entry, the icon in the hicolor sizes (painted
# by the game itself), AppStream metainfo and a man page made from --help.

set(GLINTPOP_APP_ID io.glintpop.GlintPop)
set(icon_root ${CMAKE_BINARY_DIR}/icons)
set(icon_sizes 16 24 32 48 64 128 256 512)
set(icon_files)
foreach(size IN LISTS icon_sizes)
  set(out ${icon_root}/hicolor/${size}x${size}/apps/glintpop.png)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_root}/hicolor/${size}x${size}/apps
    # Sanitizer builds run it too; what SDL keeps until exit is not a leak of ours.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=dummy
            $<TARGET_FILE:glintpop> --write-icon ${size} --icon-file ${out}
    DEPENDS glintpop
    VERBATIM)
  list(APPEND icon_files ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT game)
endforeach()
add_custom_target(glintpop_icons ALL DEPENDS ${icon_files})

find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(man_page ${CMAKE_BINARY_DIR}/man/glintpop.6.gz)
  add_custom_command(OUTPUT ${man_page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            ${HELP2MAN} --no-info --section=6 --name=star-clearing\ puzzle
            --version-string=${PROJECT_VERSION} --output=${CMAKE_BINARY_DIR}/man/glintpop.6 $<TARGET_FILE:glintpop>
    COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/man/glintpop.6
    DEPENDS glintpop
    VERBATIM)
  add_custom_target(glintpop_man ALL DEPENDS ${man_page})
  install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
else()
  message(STATUS "help2man not found: no man page (scripts/install-deps installs it)")
endif()

install(TARGETS glintpop RUNTIME DESTINATION games COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${GLINTPOP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${GLINTPOP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game)
# The Java host of --host jni and the game's Java class alone (docs/android.md).
install(FILES ${CMAKE_BINARY_DIR}/glintpop-host.jar ${CMAKE_BINARY_DIR}/glintpop-messages.jar
        DESTINATION ${CMAKE_INSTALL_DATADIR}/glintpop COMPONENT game)

# Debian's documentation of every package: its copyright (machine-readable) and its changelog,
# compressed as policy asks.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/glintpop)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/doc/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog
  VERBATIM)
add_custom_target(glintpop_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz DESTINATION ${doc_dir}
        COMPONENT game)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glintpop)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The GlintPop developers")
set(CPACK_PACKAGE_CONTACT "The GlintPop developers <maintainers@glintpop.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "star-clearing puzzle game")
set(CPACK_PACKAGE_DESCRIPTION "Clear groups of coloured stars on a ten by ten board, level by level,\nwith four props to help on a hard board.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The linked libraries are found by dpkg-shlibdeps; libcurl (opened on the first request)
# and the font are looked up at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.85), fonts-wqy-microhei, fontconfig")
# Only --host jni opens libjvm.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "openjdk-17-jre-headless")
include(CPack)
