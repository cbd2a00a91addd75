/*
 * Both helpers scan a path from its end; the copy uses memmove, so dest may be path itself.
 */
#include "PathHelpers.h"

#include <cstring>

int32_t ExtractBaseName(char* dest, const char* path)
{
    const size_t n = std::strlen(path);
    size_t start = 0;
    // The scan starts at the terminator, which is never a separator; for "a/b.c" it stops at 1, so
    // dest gets "b.c".
    for (size_t i = n + 1; i-- > 0;) {
        if (IsPathSeparator(path[i])) {
            start = i + 1;
            break;
        }
    }
    std::memmove(dest, path + start, n - start + 1);
    return static_cast<int32_t>(n);
}

void StripExtension(char* dest, const char* path)
{
    const size_t n = std::strlen(path);
    std::memmove(dest, path, n + 1);
    // Stopping at 1 keeps a leading dot, and a separator ends the walk, so a dot in a folder name
    // is never cut.
    for (size_t i = n; i >= 1; --i) {
        if (IsPathSeparator(dest[i]))
            return;
        if (dest[i] == '.') {
            dest[i] = '\0';
            return;
        }
    }
}
