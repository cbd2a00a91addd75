#include "Picture.h"

#include "BmpPicture.h"
#include "PngPicture.h"

bool ReadPicture(const uint8_t* data, size_t length, Picture& picture, std::string& reason, size_t maxPixels)
{
    if (IsPngFile(data, length))
        return ReadPngPicture(data, length, picture, reason, maxPixels);
    if (IsBmpFile(data, length))
        return ReadBmpPicture(data, length, picture, reason, maxPixels);
    picture = Picture();
    reason = "is neither a PNG nor a BMP file";
    return false;
}
