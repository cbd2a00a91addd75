; Kuvro's installer for Windows, built by makensis (make-installer.sh
; beside this file passes VERSION, STAGE, the folder of the programs and
; their documents, and OUTFILE).
;
;   setup.exe [/S] [/AllUsers] [/AddToPath] [/D=folder]
;
; By default it installs for the user who runs it, with no administrator:
; under %LOCALAPPDATA%\Programs\Kuvro, every key under HKCU. /AllUsers
; installs for every user (administrator, Program Files, HKLM). /AddToPath
; (or the box on the components page) puts the folder, and so
; kuvro-convert, on PATH. The uninstaller takes away what the installer
; made and nothing else.

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
!ifndef COMPRESSOR
  !define COMPRESSOR lzma
!endif
SetCompressor /SOLID ${COMPRESSOR}

!ifndef VERSION | STAGE | OUTFILE
  !error "makensis -DVERSION=x.y.z -DSTAGE=folder -DOUTFILE=setup.exe kuvro.nsi"
!endif

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh
!include WinMessages.nsh

!define PROGID "Kuvro.TIM"
!define CLASSES "Software\Classes"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kuvro"
!define USER_ENVIRONMENT "Environment"
!define SYSTEM_ENVIRONMENT "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"
; The shell's drop target of programs: a verb with it gets the whole
; selection at once and starts the verb's program once with every file.
!define EXE_DROP_TARGET "{86C86720-42A0-1069-A2E8-08002B30309D}"
; The class of the viewer's main window.
!define VIEWER_CLASS "TForm1"
; The files the installer puts in its folder; the uninstaller deletes these
; and no other. COMMAND is File or Delete, PREFIX the folder with a '\'.
!macro KUVRO_FILES COMMAND PREFIX
  ${COMMAND} "${PREFIX}kuvro.exe"
  ${COMMAND} "${PREFIX}kuvro-convert.exe"
  ${COMMAND} "${PREFIX}README.md"
  ${COMMAND} "${PREFIX}LICENSE"
  ${COMMAND} "${PREFIX}THIRD-PARTY.txt"
!macroend

Name "Kuvro"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Kuvro"
BrandingText "Kuvro ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Kuvro"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "Kuvro ${VERSION} setup"
VIAddVersionKey /LANG=1033 "LegalCopyright" "MIT licence; see LICENSE"

Var AllUsers   ; 1: for every user (HKLM, Program Files)

!define MUI_ABORTWARNING
!ifdef ICON
  !define MUI_ICON "${ICON}"
  !define MUI_UNICON "${ICON}"
!endif
!define MUI_FINISHPAGE_RUN "$INSTDIR\kuvro.exe"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first language is the one used where the user's is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"
!include "${__FILEDIR__}\English.nsh"
!include "${__FILEDIR__}\Japanese.nsh"

!include "${__FILEDIR__}\Shared.nsh"
!insertmacro KUVRO_SHARED ""
!insertmacro KUVRO_SHARED "un."

Section "$(SectionMain)" SectionMain
  SectionIn RO
  Call CloseKuvro
  SetOutPath "$INSTDIR"
  !insertmacro KUVRO_FILES File "${STAGE}\"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Kuvro.lnk" "$INSTDIR\kuvro.exe"

  ; The TIM file type: Kuvro's class, offered under "Open with" always,
  ; the default only where .tim has none of another program.
  WriteRegStr SHCTX "${CLASSES}\${PROGID}" "" "PlayStation TIM image"
  WriteRegStr SHCTX "${CLASSES}\${PROGID}\DefaultIcon" "" '"$INSTDIR\kuvro.exe",0'
  WriteRegStr SHCTX "${CLASSES}\${PROGID}\shell" "" "open"
  WriteRegStr SHCTX "${CLASSES}\${PROGID}\shell\open\command" "" '"$INSTDIR\kuvro.exe" "%1"'
  WriteRegStr SHCTX "${CLASSES}\${PROGID}\shell\open\DropTarget" "Clsid" "${EXE_DROP_TARGET}"
  WriteRegNone SHCTX "${CLASSES}\.tim\OpenWithProgids" "${PROGID}"
  ; What the user sees: their own classes over the machine's (read one by
  ; one rather than through HKCR, which not every system merges).
  ReadRegStr $0 SHCTX "${CLASSES}\.tim" ""
  ${If} $AllUsers != 1
  ${AndIf} $0 == ""
    ReadRegStr $0 HKLM "${CLASSES}\.tim" ""
  ${EndIf}
  ${If} $0 == ""
  ${OrIf} $0 == "${PROGID}"
    WriteRegStr SHCTX "${CLASSES}\.tim" "" "${PROGID}"
  ${EndIf}

  ; Apps & features. A newer version writes over the same key: one entry.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Kuvro"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "The Kuvro authors"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\kuvro.exe",0'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  ${If} $AllUsers == 1
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /AllUsers'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /AllUsers /S'
  ${Else}
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  ${EndIf}
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${SectionMain} $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0

  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'  ; SHCNE_ASSOCCHANGED
SectionEnd

Section /o "$(SectionPath)" SectionPath
  Call AddToPath
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionMain} "$(SectionMainText)"
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionPath} "$(SectionPathText)"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
  ${GetParameters} $R0
  StrCpy $AllUsers 0
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $R1
  ${IfNot} ${Errors}
    StrCpy $AllUsers 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/AddToPath" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SectionPath}
  ${EndIf}
  ; Without /D=, a folder of its own for every user, or the one of the
  ; version installed already.
  StrCpy $R2 0
  ${If} $INSTDIR == "$LOCALAPPDATA\Programs\Kuvro"
    StrCpy $R2 1
  ${EndIf}
  Call UseScope
  ${If} $R2 == 1
    ${If} $AllUsers == 1
      StrCpy $INSTDIR "$PROGRAMFILES64\Kuvro"
    ${EndIf}
    ReadRegStr $R1 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R1 != ""
      StrCpy $INSTDIR $R1
    ${EndIf}
  ${EndIf}
  ; An upgrade keeps kuvro-convert on PATH when the version before put it there.
  ReadRegDWORD $R1 SHCTX "${UNINSTALL_KEY}" "PathAdded"
  ${If} $R1 == 1
    !insertmacro SelectSection ${SectionPath}
  ${EndIf}
FunctionEnd

Function un.onInit
  ${GetParameters} $R0
  StrCpy $AllUsers 0
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $R1
  ${IfNot} ${Errors}
    StrCpy $AllUsers 1
  ${Else}
    ; Run from its folder rather than from Apps & features: the scope whose
    ; entry names this folder.
    ReadRegStr $R1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $R2 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R1 != $INSTDIR
    ${AndIf} $R2 == $INSTDIR
      StrCpy $AllUsers 1
    ${EndIf}
  ${EndIf}
  Call un.UseScope
  Call un.CloseKuvro
FunctionEnd

Section "Uninstall"
  ; Read before the entry goes.
  ReadRegDWORD $R8 SHCTX "${UNINSTALL_KEY}" "PathAdded"
  ${If} $R8 == 1
    Call un.RemoveFromPath
  ${EndIf}

  !insertmacro KUVRO_FILES Delete "$INSTDIR\"
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: the folder may hold the user's own files.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Kuvro.lnk"

  DeleteRegKey SHCTX "${CLASSES}\${PROGID}"
  DeleteRegValue SHCTX "${CLASSES}\.tim\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty SHCTX "${CLASSES}\.tim\OpenWithProgids"
  ReadRegStr $0 SHCTX "${CLASSES}\.tim" ""
  ${If} $0 == "${PROGID}"
    DeleteRegValue SHCTX "${CLASSES}\.tim" ""
  ${EndIf}
  DeleteRegKey /ifempty SHCTX "${CLASSES}\.tim"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"

  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'  ; SHCNE_ASSOCCHANGED
SectionEnd
