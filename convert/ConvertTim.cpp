/*
 * Turns a picture file into TIM bytes: maps the file, reads it into a Picture, then hands that to
 * MakeTim, turning a read failure or an out-of-memory exception into the reason.
 */
#include "ConvertTim.h"

#include <new>
#include <system_error>

#include "MappedFile.h"
#include "Picture.h"

bool MakeTimOfPicture(const char* path, const TimMakeOptions& options, std::vector<uint8_t>& tim,
                      std::string& reason, std::string& warning)
{
    // Cleared first, so an early failure leaves no stale warning.
    warning.clear();
    MappedFile file;
    std::error_code error;
    if (!file.Open(path, error)) {
        reason = "cannot be read: " + error.message();
        return false;
    }
    try {
        Picture picture;
        if (!ReadPictureRowsLater(file.data(), static_cast<size_t>(file.size()), picture, reason))
            return false;
        return MakeTim(picture, options, tim, reason, warning);
    } catch (const std::bad_alloc&) {
        reason = "out of memory";
        return false;
    }
}
