#include "PathHelpers.h"

// Only '/' separates the components of a path here; '\\' and ':' are
// ordinary bytes of a name.
bool IsPathSeparator(char c)
{
    return c == '/';
}
