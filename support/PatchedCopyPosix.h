#ifndef KUVRO_SUPPORT_PATCHEDCOPYPOSIX_H
#define KUVRO_SUPPORT_PATCHEDCOPYPOSIX_H

#include "PatchedFile.h"

// Writes the patched content into fd (a new empty file, or a file written
// in place) from offset 0 on. A file that is the source itself gets only
// the patches. Otherwise the whole source is shared with fd where the file
// system has reflinks (FICLONE), else the unchanged spans are copied by the
// kernel (copy_file_range), else through a buffer; then the patches are
// written. 0 or an errno.
int WritePatchedCopy(int fd, const PatchedFile& content);

#endif
