// The coding the PNG encoder chooses for each test picture (the row filter
// and whether deflate looks only for runs), the one it is tuned to choose,
// and the size of the file against the picture's filtered rows:
//   kuvro-bench-png
// prints a table, then one line "row: WHAT|OURS|REFERENCE|GOAL" a picture
// for the closing table of make bench. Exits with 1 when a picture does not
// get its coding, so that the run says so.

#include <cstdio>
#include <string>
#include <vector>

#include "NaturalPicture.h"
#include "PngCoding.h"
#include "PngPictures.h"
#include "PngRows.h"
#include "TimCheck.h"
#include "TimFixture.h"
#include "TimPng.h"

namespace {

struct Picture {
    const char* name;
    std::vector<uint16_t> words;
    const char* wanted; // the coding it should get; "" when any will do
};

const char* filterName(RowFilter filter)
{
    return filter == RowFilter::NONE ? "None" : filter == RowFilter::SUB ? "Sub" : "Up";
}

std::string codingName(const RowCoding& coding)
{
    return std::string(filterName(coding.filter)) + (coding.runsOnly ? "+runs" : "+matches");
}

} // namespace

int main()
{
    using pictures::pictureWords;
    const int16_t w = 640, h = 600;
    const Picture list[] = {
        {"natural", natural::pictureWords(w, h, false), "Up+runs"},
        {"smooth", pictureWords(pictures::Picture::SMOOTH, w, h), "Up+matches"},
        {"scattered", pictureWords(pictures::Picture::SCATTERED, w, h), "None+matches"},
        {"grainy", pictureWords(pictures::Picture::GRAINY, w, h), "Sub+matches"},
        {"busy", pictureWords(pictures::Picture::BUSY, w, h), ""},
    };
    std::printf("%-10s %-13s %-13s %10s %10s %7s\n", "picture", "chosen", "wanted", "PNG bytes", "rows", "ratio");
    std::vector<std::string> rows;
    int missed = 0;
    for (const Picture& p : list) {
        const fixture::Bytes tim = fixture::tim16(w, h, p.words);
        TimLayout layout;
        TimPng png;
        if (CheckTim(tim.data(), tim.size(), &layout) != TIM_OK || png.Make(tim.data(), layout, 0, AlphaMode::NONE) != 0) {
            std::fprintf(stderr, "kuvro-bench-png: cannot make the %s picture's PNG\n", p.name);
            return 2;
        }
        const PngRows pngRows(tim.data(), layout, AlphaMode::NONE);
        const std::string chosen = codingName(ChooseRowCoding(pngRows, 1));
        const size_t raw = static_cast<size_t>(pngRows.height()) * (pngRows.rowBytes() + 1);
        const bool got = p.wanted[0] == '\0' || chosen == p.wanted;
        missed += got ? 0 : 1;
        std::printf("%-10s %-13s %-13s %10zu %10zu %6.3fx%s\n", p.name, chosen.c_str(), p.wanted[0] ? p.wanted : "any",
                    png.size(), raw, static_cast<double>(png.size()) / static_cast<double>(raw),
                    got ? "" : "  <- not the coding it is tuned for");
        rows.push_back("PNG bytes / rows, " + std::string(p.name) + " " + std::to_string(w) + " x " + std::to_string(h)
                       + " (" + chosen + ")|" + std::to_string(png.size()) + "|" + std::to_string(raw) + "|"
                       + (p.wanted[0] ? std::string(p.wanted) : std::string("-")));
    }
    for (const std::string& row : rows)
        std::printf("row: %s\n", row.c_str());
    return missed == 0 ? 0 : 1;
}
