#ifndef KUVRO_SUPPORT_FILEHELPERS_H
#define KUVRO_SUPPORT_FILEHELPERS_H

#include <cstdint>

#include "FileWriter.h"

// GetFileLength reports a file of this many bytes or more as exactly this
// value: it exists, but it is too large to be loaded.
constexpr int32_t kFileLengthTooLarge = INT32_MAX;

// Size of the regular file at path, or -1 when there is none (missing path,
// directory, device, FIFO, socket). Hidden and read-only files count.
int32_t GetFileLength(const char* path);

// Reads up to count bytes of the file at path into buffer: 0 when the file
// was opened, read and closed, 1 when it cannot be opened. A short read is
// not an error here; bytesRead, when given, receives how many bytes arrived.
int32_t ReadFileBytes(const char* path, void* buffer, int32_t count, int32_t* bytesRead = nullptr);

// Writes count bytes to path with WriteFileSafely in WriteMode::REPLACE.
// 0: done; 1: the file cannot be created or replaced; 3: a short write.
int32_t WriteFileBytes(const char* path, const void* buffer, int32_t count);

#endif
