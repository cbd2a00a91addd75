#ifndef KUVRO_TESTS_PNG_PNGDECODE_H
#define KUVRO_TESTS_PNG_PNGDECODE_H

// A PNG file read back with libspng's decoder: header, palette, tRNS and
// the rows exactly as stored (indices packed as in the file).

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <spng.h>

struct DecodedPng {
    int error = -1; // 0 when the whole file decoded
    spng_ihdr ihdr{};
    std::vector<uint32_t> palette; // 0xRRGGBB per PLTE entry
    bool hasTrns = false;
    std::vector<uint8_t> trns;     // alpha per palette entry, as stored
    std::vector<uint8_t> pixels;   // rows top down, as stored
    std::vector<uint8_t> filters;  // the filter type of each row
};

inline DecodedPng decodePng(const uint8_t* bytes, size_t size)
{
    DecodedPng png;
    spng_ctx* ctx = spng_ctx_new(0);
    if (ctx == nullptr)
        return png;
    // A failed CRC must fail the test, not be passed over.
    spng_set_crc_action(ctx, SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    int error = spng_set_png_buffer(ctx, bytes, size);
    if (error == 0)
        error = spng_get_ihdr(ctx, &png.ihdr);
    spng_plte plte{};
    if (error == 0 && spng_get_plte(ctx, &plte) == 0) {
        for (uint32_t i = 0; i < plte.n_entries; ++i)
            png.palette.push_back(static_cast<uint32_t>(plte.entries[i].red << 16 | plte.entries[i].green << 8
                                                        | plte.entries[i].blue));
    }
    spng_trns trns{};
    if (error == 0 && spng_get_trns(ctx, &trns) == 0) {
        png.hasTrns = true;
        png.trns.assign(trns.type3_alpha, trns.type3_alpha + trns.n_type3_entries);
    }
    size_t length = 0;
    if (error == 0)
        error = spng_decoded_image_size(ctx, SPNG_FMT_PNG, &length);
    // Row by row, to see each row's filter.
    if (error == 0)
        error = spng_decode_image(ctx, nullptr, 0, SPNG_FMT_PNG, SPNG_DECODE_PROGRESSIVE);
    if (error == 0) {
        png.pixels.resize(length);
        const size_t rowBytes = length / png.ihdr.height;
        spng_row_info row{};
        while ((error = spng_get_row_info(ctx, &row)) == 0) {
            png.filters.push_back(row.filter);
            error = spng_decode_row(ctx, png.pixels.data() + row.row_num * rowBytes, rowBytes);
            if (error != 0)
                break;
        }
        if (error == SPNG_EOI)
            error = 0;
    }
    // Reading on to the end checks the chunks after the image too.
    if (error == 0)
        error = spng_decode_chunks(ctx);
    png.error = error;
    spng_ctx_free(ctx);
    return png;
}

#endif
