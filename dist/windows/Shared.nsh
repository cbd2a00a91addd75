; Functions both the installer and the uninstaller call: inserted twice,
; once as they are and once with the "un." the uninstaller's need.

; The Path value of the scope's environment: ROOT and KEY its key.
; Out: $R0 the value, $R7 its type (1 REG_SZ, 2 REG_EXPAND_SZ), $R9 "ok",
; "missing", or "long" when it exists but this program's strings (1,024
; characters) cannot hold it whole: such a Path is never written.
!macro KUVRO_READ_PATH ROOT ROOT_HANDLE KEY
  StrCpy $R7 2
  StrCpy $R9 "ok"
  ClearErrors
  ReadRegStr $R0 ${ROOT} "${KEY}" "Path"
  ${If} ${Errors}
    StrCpy $R0 ""
    StrCpy $R9 "missing"
    ; A read fails on a value longer than the string: whether it is there.
    StrCpy $R6 0
    ${Do}
      ClearErrors
      EnumRegValue $R5 ${ROOT} "${KEY}" $R6
      ${If} ${Errors}
      ${OrIf} $R5 == ""
        ${Break}
      ${EndIf}
      ${If} $R5 == "Path"
        StrCpy $R9 "long"
        ${Break}
      ${EndIf}
      IntOp $R6 $R6 + 1
    ${Loop}
  ${Else}
    StrLen $R5 $R0
    ${If} $R5 >= ${NSIS_MAX_STRLEN_1}
      StrCpy $R9 "long"
    ${EndIf}
    ; Its type, kept when it is written again.
    System::Call 'advapi32::RegGetValueW(p ${ROOT_HANDLE}, w "${KEY}", w "Path", i 0x1000ffff, *i .R5, p 0, p 0) i .R6'
    ${If} $R6 == 0
    ${AndIf} $R5 == 1
      StrCpy $R7 1
    ${EndIf}
  ${EndIf}
!macroend

!macro KUVRO_WRITE_PATH ROOT KEY
  ${If} $R7 == 1
    WriteRegStr ${ROOT} "${KEY}" "Path" $R2
  ${Else}
    WriteRegExpandStr ${ROOT} "${KEY}" "Path" $R2
  ${EndIf}
!macroend

!define NSIS_MAX_STRLEN_1 1023

; The scope's Path: the machine's for every user, else the user's. The
; handles are HKEY_LOCAL_MACHINE's and HKEY_CURRENT_USER's as 64-bit pointers.
!macro KUVRO_SCOPE_READ_PATH
  ${If} $AllUsers == 1
    !insertmacro KUVRO_READ_PATH HKLM 0xFFFFFFFF80000002 "${SYSTEM_ENVIRONMENT}"
  ${Else}
    !insertmacro KUVRO_READ_PATH HKCU 0xFFFFFFFF80000001 "${USER_ENVIRONMENT}"
  ${EndIf}
!macroend

!macro KUVRO_SHARED UN

; The scope of the install: every user (administrator, HKLM, Program Files)
; or this user (HKCU, the user's folders).
Function ${UN}UseScope
  ${If} $AllUsers == 1
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "Admin"
      MessageBox MB_OK|MB_ICONSTOP "$(NeedAdmin)" /SD IDOK
      SetErrorLevel 740  ; ERROR_ELEVATION_REQUIRED
      Quit
    ${EndIf}
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

; Asks the user to close each viewer started from this folder; stops when
; the user cancels (and in a silent run, where no one can answer).
Function ${UN}CloseKuvro
  ${Do}
    StrCpy $R0 0
    StrCpy $R6 0  ; 1: a viewer of this folder runs
    ${Do}
      FindWindow $R0 "${VIEWER_CLASS}" "" 0 $R0
      ${If} $R0 = 0
        ${Break}
      ${EndIf}
      StrCpy $R1 0
      System::Call 'user32::GetWindowThreadProcessId(p R0, *i .R1) i'
      System::Call 'kernel32::OpenProcess(i 0x1000, i 0, i R1) p .R2'  ; PROCESS_QUERY_LIMITED_INFORMATION
      ${If} $R2 P<> 0
        System::Call 'kernel32::QueryFullProcessImageNameW(p R2, i 0, w .R4, *i ${NSIS_MAX_STRLEN}) i .R5'
        System::Call 'kernel32::CloseHandle(p R2)'
        ${If} $R5 <> 0
        ${AndIf} $R4 == "$INSTDIR\kuvro.exe"
          StrCpy $R6 1
          ${Break}
        ${EndIf}
      ${EndIf}
    ${Loop}
    ${If} $R6 = 0
      Return
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(KuvroRunning)" /SD IDCANCEL IDRETRY +2
    SetErrorLevel 2
    Abort "$(KuvroRunning)"
  ${Loop}
FunctionEnd

Function ${UN}ReadPath
  !insertmacro KUVRO_SCOPE_READ_PATH
FunctionEnd

Function ${UN}WritePath
  ${If} $AllUsers == 1
    !insertmacro KUVRO_WRITE_PATH HKLM "${SYSTEM_ENVIRONMENT}"
  ${Else}
    !insertmacro KUVRO_WRITE_PATH HKCU "${USER_ENVIRONMENT}"
  ${EndIf}
  SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=1000
FunctionEnd

; $R0 a Path, $R1 a folder. Out: $R2 the Path without its first entry that
; names the folder (with or without a final '\'), every other entry and
; separator as it was; $R3 1 when there was one, else 0.
Function ${UN}PathWithout
  StrCpy $R2 ""
  StrCpy $R3 0
  StrCpy $R4 ""  ; the entry read so far
  StrCpy $R5 0   ; where in $R0
  StrCpy $R8 0   ; entries kept
  ${Do}
    StrCpy $R6 $R0 1 $R5
    ${If} $R6 == ";"
    ${OrIf} $R6 == ""
      StrCpy $R7 0  ; 1: this entry goes
      ${If} $R3 = 0
        ${If} $R4 == $R1
        ${OrIf} $R4 == "$R1\"
          StrCpy $R7 1
          StrCpy $R3 1
        ${EndIf}
      ${EndIf}
      ${If} $R7 = 0
        ${If} $R8 = 0
          StrCpy $R2 $R4
        ${Else}
          StrCpy $R2 "$R2;$R4"
        ${EndIf}
        IntOp $R8 $R8 + 1
      ${EndIf}
      ${If} $R6 == ""
        ${Break}
      ${EndIf}
      StrCpy $R4 ""
    ${Else}
      StrCpy $R4 "$R4$R6"
    ${EndIf}
    IntOp $R5 $R5 + 1
  ${Loop}
FunctionEnd

!macroend

; The installer's: the folder at the end of the scope's Path, unless it
; is there already or the Path is too long to be written whole.
Function AddToPath
  Call ReadPath
  ${If} $R9 == "long"
    DetailPrint "$(PathTooLong)"
    MessageBox MB_OK|MB_ICONINFORMATION "$(PathTooLong)" /SD IDOK
    Return
  ${EndIf}
  Push $R7
  StrCpy $R1 $INSTDIR
  Call PathWithout
  Pop $R7
  ${If} $R3 = 1
    DetailPrint "$(PathHad)"
    Return
  ${EndIf}
  ${If} $R0 == ""
    StrCpy $R2 $INSTDIR
  ${Else}
    StrCpy $R2 "$R0;$INSTDIR"
  ${EndIf}
  StrLen $R5 $R2
  ${If} $R5 >= ${NSIS_MAX_STRLEN_1}
    DetailPrint "$(PathTooLong)"
    MessageBox MB_OK|MB_ICONINFORMATION "$(PathTooLong)" /SD IDOK
    Return
  ${EndIf}
  ${If} $R9 == "missing"
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "PathCreated" 1
  ${EndIf}
  Call WritePath
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "PathAdded" 1
FunctionEnd

; The uninstaller's: takes the folder the installer added off the Path.
Function un.RemoveFromPath
  Call un.ReadPath
  ${If} $R9 == "long"
    DetailPrint "$(PathNotRemoved)"
    MessageBox MB_OK|MB_ICONINFORMATION "$(PathNotRemoved)" /SD IDOK
    Return
  ${EndIf}
  ${If} $R9 == "missing"
    Return
  ${EndIf}
  Push $R7
  StrCpy $R1 $INSTDIR
  Call un.PathWithout
  Pop $R7
  ${If} $R3 = 0
    Return
  ${EndIf}
  ReadRegDWORD $R5 SHCTX "${UNINSTALL_KEY}" "PathCreated"
  ${If} $R2 == ""
  ${AndIf} $R5 = 1
    ${If} $AllUsers == 1
      DeleteRegValue HKLM "${SYSTEM_ENVIRONMENT}" "Path"
    ${Else}
      DeleteRegValue HKCU "${USER_ENVIRONMENT}" "Path"
    ${EndIf}
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=1000
  ${Else}
    Call un.WritePath
  ${EndIf}
FunctionEnd
