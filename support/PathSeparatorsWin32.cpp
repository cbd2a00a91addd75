#include "PathHelpers.h"

// A drive letter ends at ':'; folders end at '\\' or '/'.
bool IsPathSeparator(char c)
{
    return c == '\\' || c == ':' || c == '/';
}
