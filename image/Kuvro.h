#ifndef KUVRO_IMAGE_KUVRO_H
#define KUVRO_IMAGE_KUVRO_H

#include <cstddef>
#include <cstdint>

// Reads one TIM file whole and converts it into the complete bytes of a
// Windows BMP file (headers, palette, bottom-up rows) in Bitmap.
class CKuvro {
public:
    uint8_t* Bitmap = nullptr;      // BMP file image of the last successful build
    uint8_t* BitmapInfo = nullptr;  // Bitmap + 14, the info header
    int32_t BitmapSize = 0;         // bytes in Bitmap
    uint32_t Flags = 0;             // flags word of the file last loaded
    uint8_t* FileData = nullptr;    // the whole file last loaded
    int32_t State = 0;              // 0: no file loaded; 1: FileData holds one
    int32_t Width = 0;              // picture last built, in pixels
    int32_t Height = 0;             // and in rows
    int32_t FileLength = 0;         // bytes in FileData

    CKuvro() = default;
    ~CKuvro();
    CKuvro(const CKuvro&) = delete;
    CKuvro& operator=(const CKuvro&) = delete;

    // 0 when the file at path was read and converted, 1 otherwise. Any
    // failure leaves Bitmap, BitmapSize, Width and Height as they were.
    int32_t Open(const char* path);
    int32_t LoadFile(const char* path);
    int32_t MakeBitmap();

    // As LoadFile, for a file's bytes already in memory: takes a copy of
    // size bytes at data. 1 when there is no memory for them or they are
    // too many for FileLength; the decoder is then as it was.
    int32_t LoadBytes(const uint8_t* data, size_t size);

    // As MakeBitmap, with palette n of a 4-bit or 8-bit file (0 to
    // TimLayout::palettes - 1) in place of the first. 1 for any other n;
    // the n of a 16-bit file is not looked at.
    int32_t MakeBitmap(int32_t palette);

private:
    // Makes data, size bytes allocated with AllocateBytes, the loaded file.
    void adoptFile(uint8_t* data, int32_t size);
};

#endif
