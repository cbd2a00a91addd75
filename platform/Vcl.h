#ifndef KUVRO_PLATFORM_VCL_H
#define KUVRO_PLATFORM_VCL_H

// Everything the window code uses of the platform.

#include "Application.h"
#include "Classes.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Form.h"
#include "FormLayout.h"
#include "Graphics.h"
#include "Menus.h"
#include "ShellApi.h"
#include "Streams.h"
#include "ToolBar.h"
#include "WinApi.h"

#endif
