# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
# Installing Tintwell the way Linux desktops and their package tools expect it.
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
endif()

# cpack -G DEB: library dependencies come from the binary through dpkg-shlibdeps. The
# platform plugin and the stand-in fonts are loaded at run time, where no linker sees
# them, so those two are named here.
set(CPACK_PACKAGE_NAME tintwell)
set(CPACK_PACKAGE_VENDOR "The Tintwell developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "HTML colour mixer: three sliders, one HTML colour code")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tintwell developers")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Three sliders set red, green and blue; the program shows the colour, each channel in\n decimal and hexadecimal, and the HTML colour code, which one button copies.")
include(CPack)
