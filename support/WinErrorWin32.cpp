/*
 * Maps Win32 error codes to errno values through a table searched in order, with EIO for any code
 * not listed. The result is wrapped in one error category that gives Linux wording for the values
 * it knows and maps every value to the generic category, so the codes compare equal to std::errc.
 */
#include "WinError.h"

#include <cerrno>
#include <string>

namespace {

struct Cause {
    DWORD win32;
    int error;
};

// The first matching row wins. Several Win32 codes share one errno, and codes not listed become
// EIO.
const Cause kCauses[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_DRIVE, ENOENT},
    {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_BAD_NET_NAME, ENOENT},
    {ERROR_BAD_PATHNAME, ENOENT},
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_CANNOT_MAKE, EACCES},
    {ERROR_PRIVILEGE_NOT_HELD, EPERM},
    {ERROR_SHARING_VIOLATION, EBUSY},
    {ERROR_LOCK_VIOLATION, EBUSY},
    {ERROR_USER_MAPPED_FILE, EBUSY},
    {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_INVALID_NAME, EINVAL},
    {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_NOT_SAME_DEVICE, EXDEV},
    {ERROR_DIR_NOT_EMPTY, ENOTEMPTY},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    {ERROR_CANT_RESOLVE_FILENAME, ELOOP},
    {ERROR_NOT_SUPPORTED, ENOTSUP},
    {ERROR_INVALID_FUNCTION, ENOTSUP},
};

// The wording of the reasons Linux gives; the C runtime of MinGW words
// some of them differently ("Resource device" for EBUSY).
struct Wording {
    int error;
    const char* text;
};

// EISDIR and EILSEQ have no row in kCauses. They arrive only through ReasonFromErrno, and EIO also
// as the fallback.
const Wording kWordings[] = {
    {ENOENT, "No such file or directory"},
    {EACCES, "Permission denied"},
    {EPERM, "Operation not permitted"},
    {EBUSY, "Device or resource busy"},
    {EEXIST, "File exists"},
    {ENOSPC, "No space left on device"},
    {ENAMETOOLONG, "File name too long"},
    {EINVAL, "Invalid argument"},
    {ENOTDIR, "Not a directory"},
    {EISDIR, "Is a directory"},
    {EROFS, "Read-only file system"},
    {ENOMEM, "Cannot allocate memory"},
    {EXDEV, "Invalid cross-device link"},
    {ENOTEMPTY, "Directory not empty"},
    {EMFILE, "Too many open files"},
    {ELOOP, "Too many levels of symbolic links"},
    {ENOTSUP, "Operation not supported"},
    {EILSEQ, "Invalid or incomplete multibyte or wide character"},
    {EIO, "Input/output error"},
};

class ReasonCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "kuvro"; }
    std::string message(int error) const override
    {
        for (const Wording& w : kWordings) {
            if (w.error == error)
                return w.text;
        }
        // Values not in the table get the generic category's wording, that of the linked runtime.
        return std::generic_category().message(error);
    }
    // Comparing with std::errc goes through this condition, so a code equals the std::errc of the
    // same value.
    std::error_condition default_error_condition(int error) const noexcept override
    {
        return std::error_condition(error, std::generic_category());
    }
};

// Categories compare by address, so every code made here shares this one object.
const ReasonCategory kReasons;

} // namespace

int ErrnoFromWin32(DWORD error)
{
    for (const Cause& c : kCauses) {
        if (c.win32 == error)
            return c.error;
    }
    return EIO;
}

std::error_code ReasonFromWin32(DWORD error)
{
    return ReasonFromErrno(ErrnoFromWin32(error));
}

std::error_code ReasonFromErrno(int error)
{
    // A value of 0 gives an error_code that tests false, as with any category.
    return std::error_code(error, kReasons);
}
