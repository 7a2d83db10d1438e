# What `cmake --install` puts where: the program, its data, and what a desktop needs to show
# it (the menu entry, icons, the software centre's description, the manual page, the licence).
include(GNUInstallDirs)

set(SKID_APP_ID net.skidline.Skidline)
if(SKIDLINE_DEBIAN_GAMES_LAYOUT)
  set(SKID_INSTALL_BINDIR games)
  set(SKID_INSTALL_DATADIR ${CMAKE_INSTALL_DATAROOTDIR}/games/skidline)
else()
  set(SKID_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(SKID_INSTALL_DATADIR ${CMAKE_INSTALL_DATAROOTDIR}/skidline)
endif()

# The icons come from the game's own drawing, at the sizes the hicolor theme asks for.
add_executable(skidline_icons tools/skidline_icons.cpp src/content/AppIcon.cpp)
target_compile_options(skidline_icons PRIVATE ${SKID_WARNINGS})
target_link_libraries(skidline_icons PRIVATE skid_render skid_core PkgConfig::STB)
set(SKID_ICON_SIZES 16 32 48 64 128 256 512)
set(SKID_ICON_FILES)
foreach(size ${SKID_ICON_SIZES})
  list(APPEND SKID_ICON_FILES ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/${SKID_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${SKID_ICON_FILES}
  COMMAND skidline_icons ${CMAKE_BINARY_DIR}/icons/hicolor ${SKID_APP_ID} ${SKID_ICON_SIZES}
  DEPENDS skidline_icons
  COMMENT "Drawing the desktop icons")

# The manual page is made from --help, so the two never disagree.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/skidline.6
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:skidline> -DOUT=${CMAKE_BINARY_DIR}/man/skidline.6
    -DVERSION=${PROJECT_VERSION} -DTEMPLATE=${CMAKE_SOURCE_DIR}/dist/skidline.6.in
    -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  DEPENDS skidline ${CMAKE_SOURCE_DIR}/dist/skidline.6.in ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  COMMENT "Writing the manual page from --help")
add_custom_target(skidline_desktop ALL DEPENDS ${SKID_ICON_FILES} ${CMAKE_BINARY_DIR}/man/skidline.6)

install(TARGETS skidline RUNTIME DESTINATION ${SKID_INSTALL_BINDIR})
install(DIRECTORY assets/data DESTINATION ${SKID_INSTALL_DATADIR})
install(FILES dist/${SKID_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES dist/${SKID_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons)
install(FILES ${CMAKE_BINARY_DIR}/man/skidline.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# A Debian package carries the licence as its copyright file instead.
option(SKIDLINE_INSTALL_LICENSE "Install LICENSE into the documentation folder" ON)
if(SKIDLINE_INSTALL_LICENSE)
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
