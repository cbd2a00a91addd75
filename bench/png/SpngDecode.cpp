// kuvro-bench-spng-decode FILE: decodes a PNG file with libspng alone, to
// 8-bit RGBA rows in memory, and writes nothing. The reference that
// kuvro-convert -t tim is timed against: reading the file and decoding its
// pixels is the part of making a TIM that no converter can skip.

#include <cstdio>
#include <vector>

#include <spng.h>

namespace {

bool readWhole(const char* path, std::vector<unsigned char>& bytes)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    unsigned char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

int decode(const std::vector<unsigned char>& png)
{
    spng_ctx* ctx = spng_ctx_new(0);
    if (ctx == nullptr)
        return SPNG_EMEM;
    int error = spng_set_png_buffer(ctx, png.data(), png.size());
    size_t size = 0;
    if (error == 0)
        error = spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size);
    std::vector<unsigned char> rgba;
    if (error == 0) {
        rgba.resize(size);
        error = spng_decode_image(ctx, rgba.data(), rgba.size(), SPNG_FMT_RGBA8, 0);
    }
    spng_ctx_free(ctx);
    return error;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: kuvro-bench-spng-decode FILE\n");
        return 2;
    }
    std::vector<unsigned char> png;
    if (!readWhole(argv[1], png)) {
        std::fprintf(stderr, "kuvro-bench-spng-decode: cannot read %s\n", argv[1]);
        return 1;
    }
    const int error = decode(png);
    if (error != 0) {
        std::fprintf(stderr, "kuvro-bench-spng-decode: %s: %s\n", argv[1], spng_strerror(error));
        return 1;
    }
    return 0;
}
