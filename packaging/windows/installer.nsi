; SPDX-FileCopyrightText: 2026-2027 The Temperament developers
; SPDX-License-Identifier: GPL-3.0-or-later

; The Windows installer, in Russian whatever the system's language.
; installers.cmake passes the program's particulars as defines:
; TITLE, VENDOR, VERSION (as X.Y.Z.W), DISPLAY_VERSION, COPYRIGHT, LICENSE
; (its SPDX id), HOMEPAGE, CONTACT (an e-mail address), EXE, ICON, OUTFILE
; (its path), OUTNAME (its name), NOTICES (the folder of COPYING.txt,
; NOTICES.txt and SOURCE.txt) and MSI_UPGRADE_CODE (the MSI's, by which it
; finds a copy the MSI installed); where the build signs, SIGN (the signing
; command) and SIGNED_PLUGINS (a folder of its own).
;
; Who it installs for follows the rights it runs with: elevated, for all
; users (Program Files, the common Start menu, HKLM); otherwise for the
; user alone (%LOCALAPPDATA%\Programs, the user's Start menu, HKCU), which
; needs no administrator. /AllUsers and /CurrentUser choose explicitly.
; A reinstall writes over the copy in place: nothing is removed before the
; new copy is there, so a cancelled reinstall leaves the old one working.
; Each file is written beside its old self and then takes its place in one
; step, so that a reinstall stopped at any moment, even killed, leaves a
; copy that starts. A reinstall into another folder takes the copy in the
; old one away. A copy that the MSI installed is the MSI's alone: this
; installer neither writes over it nor installs a second one beside it.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; No build time in the files it lays down, so that a rebuild gives the same bytes.
SetDateSave off
RequestExecutionLevel user
ManifestSupportedOS Win10
ManifestDPIAware true
ManifestDPIAwareness "PerMonitorV2,System"

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define UNINSTALL_PARENT "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define UNINSTALL_KEY "${UNINSTALL_PARENT}\Temperament"
; What earlier installers (CPack's) kept besides the uninstall entry.
!define OLD_VENDOR_KEY "Software\${VENDOR}"
!define OLD_START_MENU "$SMPROGRAMS\${TITLE}"
!define SHORTCUT "$SMPROGRAMS\${TITLE}.lnk"
; Windows' "elevation required".
!define ERROR_ELEVATION_REQUIRED 740
; Windows' "another version of this product is already installed".
!define ERROR_PRODUCT_VERSION 1638
; Windows' "the process cannot access the file because it is being used".
!define ERROR_SHARING_VIOLATION 32
!define MOVEFILE_REPLACE_EXISTING 1
!define MOVEFILE_WRITE_THROUGH 8

; The name as the wizard's sentences put it: "Установка программы "…"".
Name "программы $\"${TITLE}$\""
; The uninstaller is signed as it is made, where the build signs (SIGN: a command
; that signs the file it is given in place, and does nothing without a certificate).
!ifdef SIGN
    !uninstfinalize '"${SIGN}" "%1"'
    ; So are the plug-ins that the installer and the uninstaller unpack and run:
    ; NSIS's own, copied into the build folder (SIGNED_PLUGINS) and signed there each
    ; time, are the ones packed, since a folder added here is searched before NSIS's.
    !system 'rm -rf "${SIGNED_PLUGINS}" && mkdir -p "${SIGNED_PLUGINS}" && cp "${NSISDIR}/Plugins/amd64-unicode/"*.dll "${SIGNED_PLUGINS}/" && "${SIGN}" "${SIGNED_PLUGINS}/"*.dll' = 0
    !addplugindir /amd64-unicode "${SIGNED_PLUGINS}"
!endif
OutFile "${OUTFILE}"
BrandingText " "
ShowInstDetails nevershow
ShowUninstDetails nevershow

Var ForAllUsers ; 1 for all users, 0 for the user alone
Var ForWhom ; the welcome page's line on it
Var OldDir ; the folder of the copy already installed for the same users, if any

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TITLE_3LINES
!define MUI_WELCOMEPAGE_TITLE "Мастер установки программы $\"${TITLE}$\""
!define MUI_WELCOMEPAGE_TEXT "Мастер установит на этот компьютер программу $\"${TITLE}$\", версию ${DISPLAY_VERSION}.$\r$\n$\r$\n$ForWhom$\r$\n$\r$\nНажмите кнопку $\"Далее$\", чтобы продолжить."
!insertmacro MUI_PAGE_WELCOME
!define MUI_DIRECTORYPAGE_TEXT_TOP "Мастер установит программу в эту папку. Чтобы выбрать другую, нажмите кнопку $\"Обзор$\". Чтобы начать установку, нажмите кнопку $\"Установить$\"."
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE_3LINES
!define MUI_FINISHPAGE_TITLE "Программа $\"${TITLE}$\" установлена"
!define MUI_FINISHPAGE_TEXT "Ее ярлык – в меню $\"Пуск$\". Удалить программу можно в параметрах Windows, в списке установленных приложений.$\r$\n$\r$\nНажмите кнопку $\"Готово$\", чтобы закрыть мастер."
!define MUI_FINISHPAGE_RUN "$INSTDIR\temperament.exe"
!define MUI_FINISHPAGE_RUN_TEXT "&Запустить программу"
!insertmacro MUI_PAGE_FINISH

; The header has one line: the name goes below it.
!define MUI_PAGE_HEADER_TEXT "Удаление программы"
!define MUI_PAGE_HEADER_SUBTEXT "Удаление программы $\"${TITLE}$\" с этого компьютера."
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Программа $\"${TITLE}$\" будет удалена с этого компьютера. Чтобы удалить ее, нажмите кнопку $\"Удалить$\"."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The one language: the wizard speaks Russian on any Windows.
!insertmacro MUI_LANGUAGE "Russian"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "${TITLE}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка программы $\"${TITLE}$\""
VIAddVersionKey /LANG=${LANG_RUSSIAN} "CompanyName" "${VENDOR}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "Comments" "Лицензия: ${LICENSE}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${DISPLAY_VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${DISPLAY_VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "OriginalFilename" "${OUTNAME}"

; Elevated as Windows means it: a token with the administrator's rights in
; force. An administrator's programs under UAC run with a token that names the
; Administrators group too, but is not elevated.
!define TOKEN_QUERY 0x8
!define TokenElevation 20
!macro IsElevated result
    System::Call "advapi32::OpenProcessToken(p -1, i ${TOKEN_QUERY}, *p .r8) i .r9"
    StrCpy ${result} 0
    ${If} $9 != 0
        System::Call "advapi32::GetTokenInformation(p r8, i ${TokenElevation}, *i .r9, i 4, *i) i .r7"
        ${If} $7 != 0
        ${AndIf} $9 != 0
            StrCpy ${result} 1
        ${EndIf}
        System::Call "kernel32::CloseHandle(p r8)"
    ${EndIf}
!macroend

; PutInPlace NAME: NAME.new, just written beside NAME in $INSTDIR, takes its place in one
; step, as a rename does: there is never a moment with half a file. Where the old file
; is in use (the program is open), asks to close it and try again; the silent
; installer gives up at once, leaving the old copy as it was.
!macro PutInPlace NAME
    ${Do}
        System::Call 'kernel32::MoveFileExW(w "$INSTDIR\${NAME}.new", w "$INSTDIR\${NAME}", \
            i ${MOVEFILE_REPLACE_EXISTING}|${MOVEFILE_WRITE_THROUGH}) i .r0'
        ${If} $0 != 0
            ${ExitDo}
        ${EndIf}
        ${IfNot} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Не удалось заменить файл $\"${NAME}$\" в папке $\"$INSTDIR$\": возможно, программа сейчас открыта. Закройте ее и нажмите кнопку $\"Повторить$\"." /SD IDCANCEL IDRETRY`
            Delete "$INSTDIR\${NAME}.new"
            SetErrorLevel ${ERROR_SHARING_VIOLATION}
            Abort "Программа не установлена: прежняя копия осталась как была."
        ${EndIf}
    ${Loop}
!macroend

; RemoveCopy FOLDER: the program's files in FOLDER, and FOLDER if nothing else is in it.
!macro RemoveCopy FOLDER
    Delete "${FOLDER}\temperament.exe"
    Delete "${FOLDER}\temperament.exe.new"
    Delete "${FOLDER}\Uninstall.exe"
    Delete "${FOLDER}\Uninstall.exe.new"
    Delete "${FOLDER}\COPYING.txt"
    Delete "${FOLDER}\NOTICES.txt"
    Delete "${FOLDER}\SOURCE.txt"
    RMDir "${FOLDER}"
!macroend

Function .onInit
    ; The MSI installs for all users under its upgrade code; with its copy there, a
    ; copy of this installer's would be a second program of the same name, and one
    ; written over the MSI's would be lost when the MSI's is removed.
    System::Call 'msi::MsiEnumRelatedProductsW(w "{${MSI_UPGRADE_CODE}}", i 0, i 0, w .r1) i .r0'
    ${If} $0 == 0
        MessageBox MB_ICONSTOP "Программа $\"${TITLE}$\" уже установлена на этом компьютере для всех пользователей из пакета MSI. Обновить ее можно пакетом MSI новой версии, а удалить – в параметрах Windows, в списке установленных приложений." /SD IDOK
        SetErrorLevel ${ERROR_PRODUCT_VERSION}
        Quit
    ${EndIf}
    !insertmacro IsElevated $ForAllUsers
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/CurrentUser" $R1
    ${IfNot} ${Errors}
        StrCpy $ForAllUsers 0
    ${Else}
        ClearErrors
        ${GetOptions} $R0 "/AllUsers" $R1
        ${If} ${Errors}
        ${OrIf} $ForAllUsers == 1
            Goto chosen
        ${EndIf}
        MessageBox MB_ICONSTOP "Установить программу для всех пользователей может только администратор. Запустите установку от имени администратора или без ключа /AllUsers, тогда программа будет установлена только для вас." /SD IDOK
        SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
        Quit
    ${EndIf}
chosen:
    ${If} $ForAllUsers == 1
        SetShellVarContext all
        StrCpy $ForWhom "Программа будет установлена для всех пользователей компьютера."
    ${Else}
        SetShellVarContext current
        StrCpy $ForWhom "Программа будет установлена только для вас: права администратора для этого не нужны."
    ${EndIf}
    ; /D= gives the folder; else the one of the copy already there; else the default.
    ReadRegStr $OldDir SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $INSTDIR == ""
        StrCpy $INSTDIR $OldDir
    ${EndIf}
    ${If} $INSTDIR == ""
        ${If} $ForAllUsers == 1
            StrCpy $INSTDIR "$PROGRAMFILES64\Temperament"
        ${Else}
            StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Temperament"
        ${EndIf}
    ${EndIf}
FunctionEnd

Section
    SetOutPath "$INSTDIR"
    File "/oname=temperament.exe.new" "${EXE}"
    !insertmacro PutInPlace temperament.exe
    WriteUninstaller "$INSTDIR\Uninstall.exe.new"
    !insertmacro PutInPlace Uninstall.exe
    ; The licence, the notices of the libraries built into the program and where
    ; the source of each is: text, read by a person, not run.
    File "${NOTICES}/COPYING.txt"
    File "${NOTICES}/NOTICES.txt"
    File "${NOTICES}/SOURCE.txt"
    ; One shortcut, named as the program's windows are; no folder around it.
    CreateShortcut "${SHORTCUT}" "$INSTDIR\temperament.exe"

    ; An earlier installer's Start-menu folder (with its English
    ; "Uninstall" entry) and its key under the vendor's name go.
    Delete "${OLD_START_MENU}\${TITLE}.lnk"
    Delete "${OLD_START_MENU}\Uninstall.lnk"
    RMDir "${OLD_START_MENU}"
    ${If} $ForAllUsers == 1
        DeleteRegKey HKLM "${OLD_VENDOR_KEY}\Temperament"
        DeleteRegKey /ifempty HKLM "${OLD_VENDOR_KEY}"
    ${EndIf}

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${TITLE}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${DISPLAY_VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${VENDOR}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Contact" "${CONTACT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Comments" "Лицензия: ${LICENSE}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\temperament.exe"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0

    ; Installed into another folder than before: the old copy goes, which would
    ; otherwise stay with no entry and no shortcut. Only the program's own files,
    ; by name, and the folder if that leaves it empty.
    ${If} $OldDir != ""
    ${AndIf} $OldDir != $INSTDIR
        !insertmacro RemoveCopy $OldDir
    ${EndIf}
SectionEnd

; The copy an uninstaller removes is the one whose entry names its folder.
Function un.onInit
    ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R0 == $INSTDIR
        !insertmacro IsElevated $R1
        ${If} $R1 != 1
            MessageBox MB_ICONSTOP "Программа установлена для всех пользователей: удалить ее может только администратор." /SD IDOK
            SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
            Quit
        ${EndIf}
        StrCpy $ForAllUsers 1
        SetShellVarContext all
    ${Else}
        StrCpy $ForAllUsers 0
        SetShellVarContext current
    ${EndIf}
FunctionEnd

Section Uninstall
    !insertmacro RemoveCopy $INSTDIR
    Delete "${SHORTCUT}"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    ${If} $ForAllUsers == 1
        DeleteRegKey HKLM "${OLD_VENDOR_KEY}\Temperament"
        DeleteRegKey /ifempty HKLM "${OLD_VENDOR_KEY}"
    ${Else}
        ; The user's Programs folder and list of programs, if this one was all they held.
        RMDir "$LOCALAPPDATA\Programs"
        DeleteRegKey /ifempty HKCU "${UNINSTALL_PARENT}"
    ${EndIf}
SectionEnd
