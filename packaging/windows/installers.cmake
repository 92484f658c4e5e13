# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The installers are built with the program, beside it: the NSIS installer
# for a teacher (for all users when run elevated, else for the user alone)
# and the MSI for a school's IT. Both have scripts of their own in windows/,
# since CPack's would put an English licence page and an English uninstall
# entry in the Start menu. Neither keeps the time of the build: the MSI
# takes the commit's (SOURCE_DATE_EPOCH).
# The title, the version, the publisher, the holder and the icon are those of
# the exe's own resources (packaging/windows-version.cmake); the home page and
# the contact address are the identity's too (cmake/Identity.cmake).
set(TEMPERAMENT_PACKAGE_NAME temperament-${PROJECT_VERSION}-win64)
set(TEMPERAMENT_ICON ${PROJECT_SOURCE_DIR}/screens/windows/psi.ico)
set(windows_packaging ${CMAKE_CURRENT_LIST_DIR})
# The MSI's upgrade code stays the same for ever, so that each version replaces
# the one before it; the NSIS installer finds a copy the MSI installed by it.
set(TEMPERAMENT_MSI_UPGRADE_CODE 5B0C3A8E-7C41-4E0B-9E5A-2F6D8C1B4A73 CACHE INTERNAL "")

find_program(MAKENSIS makensis REQUIRED)
set(installer ${CMAKE_BINARY_DIR}/${TEMPERAMENT_PACKAGE_NAME}.exe)
# The whole makensis command; the tests expand the script by it too.
set(TEMPERAMENT_MAKENSIS ${MAKENSIS} -V2 -INPUTCHARSET UTF8
    "-DTITLE=${TEMPERAMENT_TITLE}" "-DVENDOR=${TEMPERAMENT_NSIS_PUBLISHER}"
    -DVERSION=${TEMPERAMENT_VERSION_QUAD} -DDISPLAY_VERSION=${PROJECT_VERSION}
    "-DCOPYRIGHT=${TEMPERAMENT_COPYRIGHT}" "-DLICENSE=${TEMPERAMENT_LICENSE}"
    "-DHOMEPAGE=${TEMPERAMENT_HOMEPAGE}" "-DCONTACT=${TEMPERAMENT_CONTACT}"
    -DEXE=$<TARGET_FILE:temperament> -DICON=${TEMPERAMENT_ICON}
    -DOUTFILE=${installer} -DOUTNAME=${TEMPERAMENT_PACKAGE_NAME}.exe
    -DNOTICES=${TEMPERAMENT_NOTICES_DIR}
    -DMSI_UPGRADE_CODE=${TEMPERAMENT_MSI_UPGRADE_CODE}
    ${windows_packaging}/installer.nsi
    CACHE INTERNAL "")
# Where the build signs what it makes, the uninstaller and the plug-ins inside
# the installer are signed too.
set(sign ${PROJECT_SOURCE_DIR}/scripts/windows.d/sign)
if(EXISTS ${sign})
    list(INSERT TEMPERAMENT_MAKENSIS 1 -DSIGN=${sign}
        -DSIGNED_PLUGINS=${CMAKE_BINARY_DIR}/nsis-plugins)
    set(TEMPERAMENT_MAKENSIS ${TEMPERAMENT_MAKENSIS} CACHE INTERNAL "")
endif()
add_custom_command(OUTPUT ${installer}
    COMMAND ${TEMPERAMENT_MAKENSIS}
    DEPENDS temperament ${windows_packaging}/installer.nsi ${TEMPERAMENT_ICON}
        ${CMAKE_CURRENT_SOURCE_DIR}/copyright ${TEMPERAMENT_NOTICES}
    COMMENT "Making the installer ${TEMPERAMENT_PACKAGE_NAME}.exe"
    VERBATIM)

set(msi ${CMAKE_BINARY_DIR}/${TEMPERAMENT_PACKAGE_NAME}.msi)
add_custom_command(OUTPUT ${msi}
    COMMAND ${windows_packaging}/make-msi ${msi} $<TARGET_FILE:temperament> ${TEMPERAMENT_ICON}
        ${TEMPERAMENT_TITLE} ${TEMPERAMENT_PUBLISHER} ${PROJECT_VERSION}
        ${TEMPERAMENT_HOMEPAGE} ${TEMPERAMENT_CONTACT} ${TEMPERAMENT_LICENSE}
        ${TEMPERAMENT_MSI_UPGRADE_CODE} ${TEMPERAMENT_NOTICES_DIR}
    DEPENDS temperament ${windows_packaging}/make-msi ${windows_packaging}/temperament.wxs
        ${TEMPERAMENT_ICON} ${TEMPERAMENT_NOTICES}
    COMMENT "Making the MSI ${TEMPERAMENT_PACKAGE_NAME}.msi"
    VERBATIM)
add_custom_target(temperament_installers ALL DEPENDS ${installer} ${msi})
