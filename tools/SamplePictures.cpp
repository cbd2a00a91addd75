#include "SamplePictures.h"

#include <cstdlib>
#include <iterator>

#include "TimWriter.h"

namespace {

using timwriter::Bytes;

// --- TIM files ----------------------------------------------------------

// Every sample's pixels sit at (320, 0) in the frame buffer.
constexpr timwriter::Place kPixelsAt{320, 0};

// 15-bit colour word from 8-bit channels.
uint16_t rgb(int r, int g, int b)
{
    return static_cast<uint16_t>((r >> 3) | ((g >> 3) << 5) | ((b >> 3) << 10));
}

Bytes tim16(int width, int height, const std::vector<uint16_t>& pixels)
{
    return timwriter::tim16(static_cast<int16_t>(width), static_cast<int16_t>(height), pixels, kPixelsAt);
}

// An indexed TIM (flags 8: 4-bit, 9: 8-bit) of width x height palette
// indices, with a one-row CLUT.
Bytes timIndexed(uint32_t flags, const std::vector<uint16_t>& clut, int width, int height,
                 const std::vector<uint8_t>& indices)
{
    Bytes rows;
    if (flags == 8) {
        // Left pixel in the low nibble.
        for (size_t i = 0; i + 1 < indices.size(); i += 2)
            rows.push_back(static_cast<uint8_t>((indices[i] & 15) | (indices[i + 1] << 4)));
    } else {
        rows = indices;
    }
    const int w = flags == 8 ? width / 4 : width / 2;
    return timwriter::timIndexed(flags, clut, static_cast<int16_t>(w), static_cast<int16_t>(height), rows, -1,
                                 kPixelsAt);
}

// --- Drawing on an index canvas -----------------------------------------

struct Canvas {
    int width;
    int height;
    std::vector<uint8_t> pixels;

    Canvas(int w, int h, uint8_t fill) : width(w), height(h), pixels(static_cast<size_t>(w * h), fill) {}

    void set(int x, int y, uint8_t c)
    {
        if (x >= 0 && x < width && y >= 0 && y < height)
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = c;
    }
    void rect(int x0, int y0, int x1, int y1, uint8_t c)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                set(x, y, c);
    }
    void disc(int cx, int cy, int r, uint8_t c)
    {
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                    set(x, y, c);
    }
    // A filled ellipse with radii rx and ry.
    void ellipse(int cx, int cy, int rx, int ry, uint8_t c)
    {
        for (int y = cy - ry; y <= cy + ry; ++y)
            for (int x = cx - rx; x <= cx + rx; ++x) {
                const long dx = x - cx;
                const long dy = y - cy;
                if (dx * dx * ry * ry + dy * dy * rx * rx <= long{rx} * rx * ry * ry)
                    set(x, y, c);
            }
    }
    // A triangle with a horizontal base from (x0, base) to (x1, base) and
    // its apex at (apexX, apexY) above it.
    void roof(int x0, int x1, int base, int apexX, int apexY, uint8_t c)
    {
        for (int y = apexY; y <= base; ++y) {
            const int t = base == apexY ? 1 : y - apexY;
            const int span = base - apexY;
            const int left = apexX - (apexX - x0) * t / (span == 0 ? 1 : span);
            const int right = apexX + (x1 - apexX) * t / (span == 0 ? 1 : span);
            for (int x = left; x <= right; ++x)
                set(x, y, c);
        }
    }
};

// Sine of angle / 256 of a turn, in -127..127, from Bhaskara's
// approximation in integers.
int isin(int angle)
{
    angle &= 255;
    const int half = angle & 127;        // 0..127 is 0..180 degrees
    const long p = long{half} * (128 - half);
    const int s = static_cast<int>(127L * 16 * p / (5 * 128L * 128 - 4 * p));
    return angle < 128 ? s : -s;
}

// --- The pictures ----------------------------------------------------------

// 16-bit: red grows to the right, blue downwards, green along the diagonal.
Bytes gradient16()
{
    const int w = 128, h = 96;
    std::vector<uint16_t> p;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.push_back(rgb(x * 255 / (w - 1), (x + y) * 255 / (w + h - 2), y * 255 / (h - 1)));
    return tim16(w, h, p);
}

// 16-bit: eight colour bars over a grey ramp.
Bytes colourBars16()
{
    const int w = 160, h = 120;
    static const int bars[8][3] = {
        {255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
        {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0},
    };
    std::vector<uint16_t> p;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (y < h * 3 / 4) {
                const int* c = bars[x * 8 / w];
                p.push_back(rgb(c[0], c[1], c[2]));
            } else {
                const int v = x * 255 / (w - 1);
                p.push_back(rgb(v, v, v));
            }
        }
    return tim16(w, h, p);
}

// 16-bit with an odd width (101 pixels): coloured rings round the centre.
Bytes rings16()
{
    const int w = 101, h = 75;
    std::vector<uint16_t> p;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int d2 = (x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2);
            const int band = d2 / 60;
            p.push_back(rgb(128 + isin(band * 24), 128 + isin(band * 24 + 85), 128 + isin(band * 24 + 170)));
        }
    return tim16(w, h, p);
}

// 4-bit: a house with a garden under a sunny sky.
Bytes house4()
{
    enum : uint8_t { SKY, GRASS, WALL, ROOF, DOOR, WINDOW, FRAME, SUN, TRUNK, LEAVES, CLOUD, PATH, KNOB };
    const std::vector<uint16_t> clut = {
        rgb(120, 184, 248), rgb(64, 168, 64),  rgb(232, 208, 160), rgb(176, 48, 40),
        rgb(112, 64, 32),   rgb(168, 216, 248), rgb(248, 248, 248), rgb(248, 216, 48),
        rgb(96, 64, 32),    rgb(32, 120, 40),  rgb(240, 240, 240), rgb(200, 176, 136),
        rgb(248, 200, 0),   rgb(0, 0, 0),      rgb(0, 0, 0),       rgb(0, 0, 0),
    };
    Canvas c(96, 72, SKY);
    c.disc(80, 12, 8, SUN);
    c.ellipse(22, 12, 10, 4, CLOUD);
    c.ellipse(30, 10, 7, 4, CLOUD);
    c.rect(0, 54, 96, 72, GRASS);
    c.rect(24, 34, 64, 58, WALL);
    c.roof(18, 70, 34, 44, 16, ROOF);
    c.rect(40, 42, 49, 58, DOOR);
    c.set(47, 50, KNOB);
    c.rect(28, 38, 37, 47, FRAME);
    c.rect(29, 39, 36, 46, WINDOW);
    c.rect(52, 38, 61, 47, FRAME);
    c.rect(53, 39, 60, 46, WINDOW);
    c.rect(32, 39, 33, 46, FRAME);
    c.rect(56, 39, 57, 46, FRAME);
    c.rect(41, 58, 48, 72, PATH);
    c.rect(80, 44, 84, 60, TRUNK);
    c.disc(82, 38, 9, LEAVES);
    return timIndexed(8, clut, c.width, c.height, c.pixels);
}

// A smiling face on an index canvas, and its palette with a given skin
// and background colour.
enum : uint8_t { FACE_BACK, FACE_OUTLINE, FACE_SKIN, FACE_WHITE, FACE_IRIS, FACE_MOUTH, FACE_CHEEK };

std::vector<uint16_t> faceClut(uint16_t back, uint16_t skin)
{
    std::vector<uint16_t> clut = {
        back, rgb(40, 24, 8), skin, rgb(248, 248, 248), rgb(24, 64, 160), rgb(168, 32, 40), rgb(248, 144, 120),
    };
    clut.resize(16, rgb(0, 0, 0));
    return clut;
}

Canvas faceCanvas()
{
    Canvas c(64, 64, FACE_BACK);
    c.disc(32, 32, 28, FACE_OUTLINE);
    c.disc(32, 32, 26, FACE_SKIN);
    c.ellipse(22, 24, 5, 7, FACE_WHITE);
    c.ellipse(42, 24, 5, 7, FACE_WHITE);
    c.disc(23, 26, 3, FACE_IRIS);
    c.disc(43, 26, 3, FACE_IRIS);
    c.ellipse(16, 38, 4, 3, FACE_CHEEK);
    c.ellipse(48, 38, 4, 3, FACE_CHEEK);
    // The smile: the lower half of a ring.
    for (int y = 32; y < 52; ++y)
        for (int x = 16; x < 48; ++x) {
            const int d2 = (x - 32) * (x - 32) + (y - 34) * (y - 34);
            if (y > 38 && d2 >= 12 * 12 && d2 <= 15 * 15)
                c.set(x, y, FACE_MOUTH);
        }
    return c;
}

// 4-bit: a smiling face.
Bytes face4()
{
    const Canvas c = faceCanvas();
    return timIndexed(8, faceClut(rgb(56, 88, 152), rgb(248, 208, 64)), c.width, c.height, c.pixels);
}

// 4-bit: the face with four palettes, a skin and background colour each;
// the first palette's background (black, word 0x0000) is transparent on
// the console.
Bytes faces4()
{
    std::vector<uint16_t> clut;
    const uint16_t looks[4][2] = {
        {0x0000, rgb(248, 208, 64)},
        {rgb(56, 88, 152), rgb(248, 176, 144)},
        {rgb(32, 120, 64), rgb(160, 216, 96)},
        {rgb(96, 32, 96), rgb(200, 160, 248)},
    };
    for (const auto& look : looks) {
        const std::vector<uint16_t> one = faceClut(look[0], look[1]);
        clut.insert(clut.end(), one.begin(), one.end());
    }
    const Canvas c = faceCanvas();
    return timIndexed(8, clut, c.width, c.height, c.pixels);
}

// A 256-entry palette running through the hues.
std::vector<uint16_t> rainbowClut()
{
    std::vector<uint16_t> clut;
    clut.reserve(256);
    for (int i = 0; i < 256; ++i)
        clut.push_back(rgb(128 + isin(i), 128 + isin(i + 85), 128 + isin(i + 170)));
    return clut;
}

// 8-bit: a plasma of overlapping waves in the rainbow palette.
Bytes plasma8()
{
    const int w = 160, h = 120;
    std::vector<uint8_t> p;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = isin(x * 3) + isin(y * 4) + isin((x + y) * 2) + isin(std::abs(x - y) * 5);
            p.push_back(static_cast<uint8_t>(v / 4 + 128));
        }
    return timIndexed(9, rainbowClut(), w, h, p);
}

// 8-bit: a sunset gradient, one palette entry per pair of rows.
Bytes sunset8()
{
    const int w = 256, h = 128;
    std::vector<uint16_t> clut;
    for (int i = 0; i < 256; ++i) {
        // Deep blue through purple and red to orange and yellow.
        const int r = i < 128 ? 32 + i * 3 / 2 : 224 + (i - 128) / 5;
        const int g = i < 128 ? 16 + i / 4 : 48 + (i - 128) * 3 / 2;
        const int b = i < 128 ? 112 + i / 4 : 144 - (i - 128);
        clut.push_back(rgb(r, g, b));
    }
    std::vector<uint8_t> p;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A low sun near the horizon with a dark sea below it.
            const int dx = x - w / 2;
            const int dy = y - h * 3 / 4;
            uint8_t v = static_cast<uint8_t>(y * 2);
            if (dx * dx + dy * dy < 22 * 22 && dy <= 0)
                v = 255;
            if (y > h * 3 / 4)
                v = static_cast<uint8_t>(std::abs(isin(x * 8 + y * 16)) / 8 + (y - h * 3 / 4));
            p.push_back(v);
        }
    return timIndexed(9, clut, w, h, p);
}

// A made-up game archive: a header with a table of its files, each file
// starting on a 2048-byte border as on a disc. It holds the face with four
// palettes, the house and the rings, and between them a text file and a
// block that starts like a TIM but whose lengths do not add up.
Bytes archive()
{
    const Bytes entries[] = {
        faces4(),
        house4(),
        [] {
            const char text[] = "Kuvro sample archive: three TIM pictures and this note.\n";
            return Bytes(text, text + sizeof text - 1);
        }(),
        [] {
            Bytes fake = rings16();
            fake.resize(64); // the pixel block length says 15150 bytes
            return fake;
        }(),
        rings16(),
    };
    constexpr size_t kBorder = 2048;
    Bytes b = {'K', 'V', 'P', 'K'};
    timwriter::put32(b, static_cast<uint32_t>(std::size(entries)));
    size_t at = kBorder;
    for (const Bytes& entry : entries) {
        timwriter::put32(b, static_cast<uint32_t>(at));
        timwriter::put32(b, static_cast<uint32_t>(entry.size()));
        at = (at + entry.size() + kBorder - 1) / kBorder * kBorder;
    }
    for (const Bytes& entry : entries) {
        b.resize((b.size() + kBorder - 1) / kBorder * kBorder, 0);
        b.insert(b.end(), entry.begin(), entry.end());
    }
    return b;
}

} // namespace

const std::vector<SamplePicture>& SamplePictures()
{
    static const std::vector<SamplePicture> pictures = {
        {"gradient16.tim", "16-bit, 128x96: red, green and blue gradients", gradient16},
        {"colourbars16.tim", "16-bit, 160x120: eight colour bars over a grey ramp", colourBars16},
        {"rings16.tim", "16-bit, 101x75 (odd width): coloured rings", rings16},
        {"house4.tim", "4-bit, 96x72: a house under a sunny sky", house4},
        {"face4.tim", "4-bit, 64x64: a smiling face", face4},
        {"plasma8.tim", "8-bit, 160x120: a plasma in a rainbow palette", plasma8},
        {"sunset8.tim", "8-bit, 256x128: a sunset over the sea", sunset8},
        {"archive.bin", "a made-up game archive holding three TIMs (try kuvro-convert --scan)", archive},
    };
    return pictures;
}
