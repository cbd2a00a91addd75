/*
 * Maps the safe writer's results onto the three codes WriteFileBytes promises.
 */
#include "FileHelpers.h"

int32_t WriteFileBytes(const char* path, const void* buffer, int32_t count)
{
    if (count < 0)
        return WRITE_CANNOT_CREATE;
    std::error_code reason;
    const int32_t result = WriteFileSafely(path, buffer, static_cast<size_t>(count), WriteMode::REPLACE, reason);
    // WRITE_EXISTS belongs to NO_REPLACE and is folded in, so only 0, 1 or 3 come out.
    return result == WRITE_EXISTS ? WRITE_CANNOT_CREATE : result;
}
