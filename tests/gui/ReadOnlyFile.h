#ifndef KUVRO_TESTS_GUI_READONLYFILE_H
#define KUVRO_TESTS_GUI_READONLYFILE_H

// A file this program cannot replace while the object lives. The tests run
// as root, for whom a file without write permission is still writable: the
// file is made immutable instead.

#include "ImmutableFile.h"

using ReadOnlyFile = ImmutableFile;

#endif
