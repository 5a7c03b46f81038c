# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Installing Tintwell the way Linux desktops and their package tools expect it. The
# Debian package is made from debian/ (dpkg-buildpackage), with these same rules.
include(GNUInstallDirs)

install(TARGETS tintwell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
    configure_file(resources/tintwell.desktop.in ${generated}/${TINTWELL_APP_ID}.desktop @ONLY)
    configure_file(resources/tintwell.metainfo.xml.in ${generated}/${TINTWELL_APP_ID}.metainfo.xml @ONLY)
    install(FILES ${generated}/${TINTWELL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${generated}/${TINTWELL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    # hicolor icons: the 32 x 32 image itself and whole-pixel enlargements of it.
    add_executable(tintwell_scaleicon resources/scaleicon.cpp)
    target_link_libraries(tintwell_scaleicon PRIVATE Qt6::Gui)
    set(icon_files "")
    foreach(size 32 64 128 256)
        set(icon ${generated}/icons/${size}x${size}/${TINTWELL_APP_ID}.png)
        add_custom_command(OUTPUT ${icon}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/icons/${size}x${size}
            COMMAND tintwell_scaleicon ${CMAKE_CURRENT_SOURCE_DIR}/resources/tintwell.bmp ${icon} ${size}
            DEPENDS tintwell_scaleicon resources/tintwell.bmp
            COMMENT "Icon ${size}x${size}")
        list(APPEND icon_files ${icon})
        install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    add_custom_target(tintwell_icons ALL DEPENDS ${icon_files})

    install(FILES docs/tintwell.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
