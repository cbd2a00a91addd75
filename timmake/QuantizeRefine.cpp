// Nearest-colour search and the k-means rounds that follow the median cut.
// Integer arithmetic only, and every choice is broken by a fixed order, so
// that the palette is the same on every machine.

#include <algorithm>

#include "QuantizeParts.h"

namespace quantize {

namespace {

// More than the squared distance of any two 5-bit colours (3 * 31 * 31).
constexpr int32_t kFar = 1 << 20;

int32_t roundedMean(int64_t sum, int64_t count)
{
    return static_cast<int32_t>((sum + count / 2) / count);
}

// The colours that lose the most (pixels times squared distance to their
// centre), at most wanted of them, most first; a colour already on its
// centre is never one of them.
std::vector<uint16_t> worstColours(const std::vector<Colour>& colours, const std::vector<int32_t>& distances,
                                   size_t wanted)
{
    std::vector<uint16_t> worst;
    if (wanted == 0)
        return worst;
    std::vector<std::pair<uint64_t, size_t>> losses;
    for (size_t i = 0; i < colours.size(); ++i) {
        if (distances[i] > 0)
            losses.emplace_back(static_cast<uint64_t>(colours[i].count) * static_cast<uint64_t>(distances[i]), i);
    }
    // Greatest loss first; on a tie the lower colour.
    std::sort(losses.begin(), losses.end(),
              [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    for (size_t i = 0; i < losses.size() && worst.size() < wanted; ++i)
        worst.push_back(colours[losses[i].second].rgb);
    return worst;
}

} // namespace

Nearest::Nearest(const std::vector<uint16_t>& centres)
{
    sorted_.reserve(centres.size());
    for (size_t i = 0; i < centres.size(); ++i) {
        const int32_t r = red(centres[i]), g = green(centres[i]), b = blue(centres[i]);
        sorted_.push_back({r + g + b, r, g, b, static_cast<uint32_t>(i)});
    }
    std::sort(sorted_.begin(), sorted_.end(),
              [](const Entry& a, const Entry& b) { return a.key != b.key ? a.key < b.key : a.index < b.index; });
}

uint32_t Nearest::find(uint16_t rgb, int32_t& distance) const
{
    const int32_t r = red(rgb), g = green(rgb), b = blue(rgb), key = r + g + b;
    int32_t best = kFar;
    uint32_t bestIndex = 0;
    auto consider = [&](const Entry& e) {
        const int32_t d = (e.r - r) * (e.r - r) + (e.g - g) * (e.g - g) + (e.b - b) * (e.b - b);
        if (d < best || (d == best && e.index < bestIndex)) {
            best = d;
            bestIndex = e.index;
        }
    };
    // (r + g + b) differs by k from a centre's only if the squared distance
    // to it is at least k * k / 3: outward from the colour's own sum, the
    // search ends on each side where no closer centre can follow.
    const auto start = std::lower_bound(sorted_.begin(), sorted_.end(), key,
                                        [](const Entry& e, int32_t k) { return e.key < k; });
    for (auto it = start; it != sorted_.end(); ++it) {
        const int32_t k = it->key - key;
        if (k * k > 3 * best)
            break;
        consider(*it);
    }
    for (auto it = start; it != sorted_.begin();) {
        --it;
        const int32_t k = key - it->key;
        if (k * k > 3 * best)
            break;
        consider(*it);
    }
    distance = best;
    return bestIndex;
}

void refineCentres(const std::vector<Colour>& colours, int32_t wanted, int32_t passes,
                   std::vector<uint16_t>& centres)
{
    const size_t target = std::min(static_cast<size_t>(wanted), colours.size());
    if (centres.size() > target)
        centres.resize(target);
    if (centres.empty() && target > 0) {
        // No seed: start from the commonest colour and let the rounds grow.
        const auto most = std::max_element(colours.begin(), colours.end(),
                                           [](const Colour& a, const Colour& b) { return a.count < b.count; });
        centres.push_back(most->rgb);
    }
    std::vector<int32_t> distances(colours.size());
    for (int32_t pass = 0; pass < passes; ++pass) {
        const Nearest nearest(centres);
        std::vector<int64_t> sums(centres.size() * 4, 0);
        for (size_t i = 0; i < colours.size(); ++i) {
            const uint16_t rgb = colours[i].rgb;
            const int64_t count = colours[i].count;
            int64_t* sum = &sums[static_cast<size_t>(nearest.find(rgb, distances[i])) * 4];
            sum[0] += count * red(rgb);
            sum[1] += count * green(rgb);
            sum[2] += count * blue(rgb);
            sum[3] += count;
        }
        bool moved = false;
        std::vector<size_t> empty;
        for (size_t c = 0; c < centres.size(); ++c) {
            const int64_t* sum = &sums[c * 4];
            if (sum[3] == 0) {
                empty.push_back(c);
                continue;
            }
            const uint16_t mean = rgbOf(roundedMean(sum[0], sum[3]), roundedMean(sum[1], sum[3]),
                                        roundedMean(sum[2], sum[3]));
            moved = moved || mean != centres[c];
            centres[c] = mean;
        }
        // Centres no colour chose (two means that met) and the ones still
        // missing go to the colours that lose the most.
        const size_t missing = target - centres.size();
        const std::vector<uint16_t> worst = worstColours(colours, distances, empty.size() + missing);
        for (size_t w = 0; w < worst.size(); ++w) {
            if (w < empty.size())
                centres[empty[w]] = worst[w];
            else
                centres.push_back(worst[w]);
            moved = true;
        }
        if (!moved)
            break;
    }
}

std::vector<uint8_t> nearestTable(const std::vector<uint16_t>& centres)
{
    const Nearest nearest(centres);
    std::vector<uint8_t> table(kRgbColours);
    int32_t distance = 0;
    for (int32_t rgb = 0; rgb < kRgbColours; ++rgb)
        table[rgb] = static_cast<uint8_t>(nearest.find(static_cast<uint16_t>(rgb), distance));
    return table;
}

} // namespace quantize
