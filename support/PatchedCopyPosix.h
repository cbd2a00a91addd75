#ifndef KUVRO_SUPPORT_PATCHEDCOPYPOSIX_H
#define KUVRO_SUPPORT_PATCHEDCOPYPOSIX_H

#include "PatchedFile.h"

// Writes the patched content into fd (a new empty file, or a file written
// in place) from offset 0 on. A file that is the source itself gets only
// the patches. Otherwise the whole source is first shared with fd where
// the file system has reflinks (FICLONE), else copied by the kernel
// (copy_file_range), else through a buffer; then, once they are ready, the
// patches are written over it. 0 or an errno (ECANCELED: the patches were
// withdrawn).
int WritePatchedCopy(int fd, const PatchedFile& content);

#endif
