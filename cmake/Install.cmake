# The system install (`cmake --install`): the programs and everything laid
# beside them go into one folder, ${VESSARO_INSTALL_PROGRAM_DIR} below the
# prefix (lib/vessaro), since each program finds its resources beside its
# own file; bin/ holds a symbolic link to each program, and the desktop
# entries go to share/applications.
include_guard(GLOBAL)
include(GNUInstallDirs)
set(VESSARO_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/vessaro CACHE STRING
    "Folder below the install prefix that holds the programs and their resources")

# Each program is an install component named after it, the resources are
# "resources" and the desktop entries "desktop", so a check can install a
# part (`cmake --install DIR --component NAME`); a plain install takes all.

# vessaro_install_program(<target>): the program into the program folder,
# with a relative symbolic link to it in bin/.
function(vessaro_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${VESSARO_INSTALL_PROGRAM_DIR} COMPONENT ${target})
  file(RELATIVE_PATH link_target /${CMAKE_INSTALL_BINDIR} /${VESSARO_INSTALL_PROGRAM_DIR}/${target})
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(REMOVE \"\${bin}/${target}\")
    message(STATUS \"Installing: \${bin}/${target} -> ${link_target}\")
    file(CREATE_LINK \"${link_target}\" \"\${bin}/${target}\" SYMBOLIC)" COMPONENT ${target})
endfunction()

# vessaro_install_desktop_entry(<file> <icon>): a desktop entry for the menus
# with its icon, resources/icons/<icon>.png and .svg, in the icon theme.
function(vessaro_install_desktop_entry file icon)
  install(FILES ${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT desktop)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/${icon}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps COMPONENT desktop)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/${icon}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT desktop)
endfunction()
