// The resources of the Windows programs: the icon group MAINICON, the glyph
// strip, the version and the manifest, read back from the .exe files and
// compared with the pictures the Qt build shows.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>

#include "CaseName.h"
#include "Utf16.h"
#include "WinResources.h"

namespace {

// A picture of an XPM file: colours as 0xRRGGBB, -1 for transparent.
using Picture = std::vector<std::vector<long>>;

// Only the quoted strings count. The first gives width, height and colour count, the next count
// strings map a one-character key to a colour, and the rest are pixel rows. A missing file gives
// an empty picture.
Picture readXpm(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> strings;
    for (std::string line; std::getline(in, line);) {
        const size_t open = line.find('"');
        const size_t close = line.rfind('"');
        if (open != std::string::npos && close > open)
            strings.push_back(line.substr(open + 1, close - open - 1));
    }
    Picture picture;
    if (strings.empty())
        return picture;
    int width = 0, height = 0, count = 0;
    // The string 32 32 5 1 gives width 32, height 32 and 5 colours; the fourth number is not read.
    std::istringstream(strings[0]) >> width >> height >> count;
    std::map<char, long> colours;
    for (int i = 1; i <= count; ++i) {
        // The value starts at column 4, after the key, a space, the type letter and a space. None
        // becomes -1; any other value is hex read after its first character.
        const std::string value = strings[i].substr(4);
        colours[strings[i][0]] = value == "None" ? -1 : std::stol(value.substr(1), nullptr, 16);
    }
    for (int y = 0; y < height; ++y) {
        std::vector<long> row;
        for (char c : strings[count + 1 + y])
            row.push_back(colours.at(c));
        picture.push_back(row);
    }
    return picture;
}

std::string picturePath(const std::string& name)
{
    return std::string(KUVRO_PICTURES) + "/" + name;
}

// A module loaded for its resources only.
class ResourceFile {
public:
    explicit ResourceFile(const std::string& path)
    {
        std::wstring wide;
        Utf8ToUtf16(path, wide);
        // Both flags map the file for reading its resources only.
        module_ = ::LoadLibraryExW(wide.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    }
    ~ResourceFile()
    {
        if (module_ != nullptr)
            ::FreeLibrary(module_);
    }
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;

    bool loaded() const { return module_ != nullptr; }

    // The bytes of one resource; empty when there is none.
    std::vector<uint8_t> bytes(const wchar_t* name, const wchar_t* type) const
    {
        // A resource that is not found gives an empty vector, and the callers' size assertions
        // then fail.
        HRSRC found = ::FindResourceW(module_, name, type);
        if (found == nullptr)
            return {};
        HGLOBAL data = ::LoadResource(module_, found);
        const auto* p = static_cast<const uint8_t*>(::LockResource(data));
        // SizeofResource bounds the copy to the resource's own length.
        return p == nullptr ? std::vector<uint8_t>{} : std::vector<uint8_t>(p, p + ::SizeofResource(module_, found));
    }

private:
    HMODULE module_ = nullptr;
};

// memcpy allows the unaligned offsets the resource headers need.
uint32_t word32(const std::vector<uint8_t>& b, size_t at)
{
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

uint16_t word16(const std::vector<uint8_t>& b, size_t at)
{
    uint16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

// The colour of pixel (x, y), y from the top, of a 4-bit DIB that starts
// with its info header; rowOffset is where its pixel rows begin.
long dibColour(const std::vector<uint8_t>& dib, size_t rowOffset, int width, int height, int x, int y)
{
    // Rows are padded to whole 32-bit words: 32 pixels at 4 bits give 16 bytes, and 16 pixels give
    // 8.
    const size_t stride = (static_cast<size_t>(width) * 4 + 31) / 32 * 4;
    // DIB rows run from the bottom, so row y from the top is stored at height - 1 - y.
    const uint8_t byte = dib[rowOffset + (height - 1 - y) * stride + x / 2];
    // The high nibble holds the left pixel of each pair.
    const int index = x % 2 == 0 ? byte >> 4 : byte & 0x0F;
    // The 16-entry palette follows the 40-byte info header. Its entries are blue, green, red, so
    // they are reordered into 0xRRGGBB.
    const uint8_t* quad = dib.data() + 40 + 4 * index;
    return quad[2] << 16 | quad[1] << 8 | quad[0];
}

bool dibMasked(const std::vector<uint8_t>& dib, size_t maskOffset, int size, int x, int y)
{
    // One bit per pixel, padded to 4 bytes: a 16-pixel row uses 2 of its 4 bytes.
    const size_t stride = (static_cast<size_t>(size) + 31) / 32 * 4;
    const uint8_t byte = dib[maskOffset + (size - 1 - y) * stride + x / 8];
    // The most significant bit is the leftmost pixel, and a set bit marks a transparent pixel.
    return (byte >> (7 - x % 8) & 1) != 0;
}

// A program of the build, named after its file without the extension.
struct ProgramCase {
    std::string name;
    std::string path;
};

std::vector<ProgramCase> programCases()
{
    std::vector<ProgramCase> cases;
    for (const std::string& path : std::vector<std::string>{KUVRO_PROGRAMS}) {
        // The base name follows the last slash or backslash, and the case name stops at the first
        // dot. When no separator is found, npos + 1 wraps to 0 and the whole path is kept.
        const std::string file = path.substr(path.find_last_of("/\\") + 1);
        cases.push_back({file.substr(0, file.find('.')), path});
    }
    return cases;
}

class ProgramResources : public testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramResources, MainIconIsTheIconOfTheQtBuild)
{
    const ResourceFile program(GetParam().path);
    ASSERT_TRUE(program.loaded()) << GetParam().path;
    const std::vector<uint8_t> group = program.bytes(KUVRO_MAINICON, RT_GROUP_ICON);
    // The group header is 6 bytes: reserved, type, then image count.
    ASSERT_GE(group.size(), 6u);
    ASSERT_EQ(word16(group, 2), 1) << "an icon group";
    ASSERT_EQ(word16(group, 4), 2) << "two images";
    // Exactly two 14-byte entries follow the header, with nothing extra.
    ASSERT_EQ(group.size(), 6u + 2 * 14);
    const int sizes[] = {32, 16};
    for (int i = 0; i < 2; ++i) {
        // In each entry, the bytes at 0, 1 and 2 are width, height and colour count, the word at 6
        // is bits per pixel, and the word at 12 is the id of the RT_ICON resource.
        const size_t entry = 6 + 14 * i;
        const int size = sizes[i];
        EXPECT_EQ(group[entry], size);
        EXPECT_EQ(group[entry + 1], size);
        EXPECT_EQ(group[entry + 2], 16) << "16 colours";
        EXPECT_EQ(word16(group, entry + 6), 4) << "4 bits per pixel";
        const uint16_t id = word16(group, entry + 12);
        const std::vector<uint8_t> dib = program.bytes(MAKEINTRESOURCEW(id), RT_ICON);
        ASSERT_GE(dib.size(), 40u + 64);
        ASSERT_EQ(static_cast<int>(word32(dib, 4)), size);
        // The icon DIB's height counts the colour rows and the mask rows together, so it is twice
        // the size.
        ASSERT_EQ(static_cast<int>(word32(dib, 8)), 2 * size) << "colours and mask";
        // The colour rows start after the 40-byte header and 16 four-byte palette entries.
        const size_t colours = 40 + 64;
        // For size 32 the mask starts at 104 + 32*16 = 616 and the whole DIB is 616 + 32*4 = 744
        // bytes. For size 16 the figures are 232 and 296.
        const size_t mask = colours + size * ((size * 4 + 31) / 32 * 4);
        ASSERT_EQ(dib.size(), mask + size * ((size + 31) / 32 * 4));

        const Picture xpm = readXpm(picturePath("icons/mainicon-" + std::to_string(size) + ".xpm"));
        ASSERT_EQ(xpm.size(), static_cast<size_t>(size));
        int transparent = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const bool masked = dibMasked(dib, mask, size, x, y);
                // The mask must be set exactly where the XPM says None, and each opaque pixel must
                // match the XPM's colour.
                EXPECT_EQ(masked, xpm[y][x] < 0) << size << ": " << x << "," << y;
                if (masked)
                    ++transparent;
                else
                    EXPECT_EQ(dibColour(dib, colours, size, size, x, y), xpm[y][x]) << size << ": " << x << "," << y;
            }
        }
        EXPECT_GT(transparent, 0) << "the frame's corners show through";
    }
}

TEST_P(ProgramResources, VersionNamesTheProduct)
{
    std::wstring path;
    Utf8ToUtf16(GetParam().path, path);
    // The handle this call returns is not needed.
    DWORD unused = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &unused);
    ASSERT_GT(size, 0u);
    std::vector<uint8_t> info(size);
    ASSERT_TRUE(::GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
    const auto text = [&](const wchar_t* field) {
        void* value = nullptr;
        UINT length = 0;
        // The strings are looked up in the block for language 0409 and code page 04B0, so strings
        // kept under any other block read as empty.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + field;
        // A missing or empty field gives an empty string, so the failing expectation shows which
        // one is absent.
        if (!::VerQueryValueW(info.data(), query.c_str(), &value, &length) || length == 0)
            return std::string();
        return Utf16ToUtf8(static_cast<const wchar_t*>(value));
    };
    EXPECT_EQ(text(L"ProductName"), "Kuvro for win95 version 1.01");
    EXPECT_EQ(text(L"ProductVersion"), "1.01");
    EXPECT_EQ(text(L"FileVersion"), KUVRO_VERSION);
    // OriginalFilename must be the program's own file name, extension included.
    const std::string file = GetParam().path.substr(GetParam().path.find_last_of("/\\") + 1);
    EXPECT_EQ(text(L"OriginalFilename"), file);

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // This signature marks a valid fixed version block, and the file type must be an application.
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_P(ProgramResources, ManifestAsksForWhatTheProgramsNeed)
{
    const ResourceFile program(GetParam().path);
    ASSERT_TRUE(program.loaded());
    const std::vector<uint8_t> bytes = program.bytes(MAKEINTRESOURCEW(1), RT_MANIFEST);
    // The manifest's bytes are searched as plain text, so each wanted fragment must appear exactly
    // as written, spaces and quotes included.
    const std::string manifest(bytes.begin(), bytes.end());
    for (const char* wanted : {"name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
                               "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                               "PerMonitorV2, PerMonitor</dpiAwareness>",
                               ">true/pm</dpiAware>",
                               ">true</longPathAware>", "level=\"asInvoker\""})
        EXPECT_NE(manifest.find(wanted), std::string::npos) << wanted;
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramResources, testing::ValuesIn(programCases()), CaseName());

// The glyph strip of the viewer: the seven glyphs in ImageList1's order,
// transparent pixels in the mask colour.
TEST(GlyphStrip, HoldsTheSevenGlyphsOfTheQtBuild)
{
    // An empty path means this build has no Windows viewer, so the test is skipped instead of
    // failed.
    if (std::string(KUVRO_VIEWER_PROGRAM).empty())
        GTEST_SKIP() << "the viewer is not built for Windows";
    const ResourceFile viewer(KUVRO_VIEWER_PROGRAM);
    ASSERT_TRUE(viewer.loaded());
    const std::vector<uint8_t> dib = viewer.bytes(KUVRO_GLYPHS, RT_BITMAP);
    ASSERT_GE(dib.size(), 40u + 64);
    // The glyphs lie side by side in a single row, so the strip is one glyph high and
    // KUVRO_GLYPH_COUNT glyphs wide.
    const int width = KUVRO_GLYPH_SIZE * KUVRO_GLYPH_COUNT;
    ASSERT_EQ(static_cast<int>(word32(dib, 4)), width);
    ASSERT_EQ(static_cast<int>(word32(dib, 8)), KUVRO_GLYPH_SIZE);
    // The word at offset 14 of the info header is the bit count, which must be 4.
    ASSERT_EQ(word16(dib, 14), 4);
    const COLORREF mask = KUVRO_GLYPH_MASK_COLOUR;
    // A COLORREF keeps red in its low byte, so the channels are reordered into 0xRRGGBB to compare
    // with the XPM.
    const long maskColour = GetRValue(mask) << 16 | GetGValue(mask) << 8 | GetBValue(mask);
    const char* names[] = {"open", "save", "back5", "prev", "next", "forward5", "notice"};
    for (int g = 0; g < KUVRO_GLYPH_COUNT; ++g) {
        const Picture xpm = readXpm(picturePath(std::string("glyphs/") + names[g] + ".xpm"));
        ASSERT_EQ(xpm.size(), static_cast<size_t>(KUVRO_GLYPH_SIZE)) << names[g];
        for (int y = 0; y < KUVRO_GLYPH_SIZE; ++y) {
            for (int x = 0; x < KUVRO_GLYPH_SIZE; ++x) {
                // A transparent XPM pixel must appear in the strip as the mask colour.
                const long expected = xpm[y][x] < 0 ? maskColour : xpm[y][x];
                // Glyph g starts at column g * KUVRO_GLYPH_SIZE, and the row stride comes from the
                // whole strip's width.
                EXPECT_EQ(dibColour(dib, 40 + 64, width, KUVRO_GLYPH_SIZE, g * KUVRO_GLYPH_SIZE + x, y), expected)
                    << names[g] << ": " << x << "," << y;
            }
        }
    }
}

} // namespace
