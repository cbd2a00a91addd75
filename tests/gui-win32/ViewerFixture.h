#ifndef KUVRO_TESTS_GUI_WIN32_VIEWERFIXTURE_H
#define KUVRO_TESTS_GUI_WIN32_VIEWERFIXTURE_H

// The viewer's fixture with its windows as Win32 windows, with what the
// tests of the system's own windows need besides the driver: the window
// handles, answers to the modal windows given as code, and reading the
// windows as the system sees them.

#include "ViewerTest.h"

#include "ModalAnswers.h"
#include "Win32Access.h"
#include "WindowDriver.h"

#endif
