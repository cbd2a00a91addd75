#include "PngCoding.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <vector>

#include <zlib.h>

#include "SharedWork.h"

namespace {

// The most codings tried at once.
constexpr size_t kMostTried = 3;

// The sample: rows in bands spread over the picture.
constexpr int32_t kSampleBands = 6;
constexpr int32_t kSampleRows = 16;

// Deflates rows at the fastest level, or runs only, to count the bytes
// they make; started again for each band of the sample.
class TrialCompressor {
public:
    explicit TrialCompressor(bool runsOnly)
    {
        ok_ = deflateInit2(&stream_, 1, Z_DEFLATED, 15, 8, runsOnly ? Z_RLE : Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~TrialCompressor() { deflateEnd(&stream_); }
    TrialCompressor(const TrialCompressor&) = delete;
    TrialCompressor& operator=(const TrialCompressor&) = delete;

    void add(const uint8_t* bytes, size_t count)
    {
        if (!ok_)
            return;
        stream_.next_in = const_cast<Bytef*>(bytes);
        stream_.avail_in = static_cast<uInt>(count);
        while (stream_.avail_in != 0) {
            stream_.next_out = scratch_;
            stream_.avail_out = sizeof scratch_;
            if (deflate(&stream_, Z_NO_FLUSH) != Z_OK) {
                ok_ = false;
                return;
            }
        }
    }

    // Bytes made since the last call, the buffered ones included; the
    // stream then starts again.
    uLong take()
    {
        if (ok_) {
            stream_.avail_in = 0;
            do {
                stream_.next_out = scratch_;
                stream_.avail_out = sizeof scratch_;
            } while (deflate(&stream_, Z_FINISH) == Z_OK);
        }
        const uLong total = stream_.total_out;
        ok_ = ok_ && deflateReset(&stream_) == Z_OK;
        return total;
    }

private:
    z_stream stream_{};
    Bytef scratch_[16384];
    bool ok_ = false;
};

// Sizes of the sample with each of count codings: rows in bands spread over
// the picture, each band deflated on its own, the bands shared out to the
// threads. false when memory ran out.
bool trySample(const PngRows& rows, const RowCoding* codings, size_t count, unsigned threads, uLong* sizes)
{
    const int32_t height = rows.height();
    uLong bytes[kSampleBands][kMostTried] = {};
    std::atomic<int32_t> next{0};
    std::atomic<bool> failed{false};
    RunShared(std::clamp<unsigned>(threads, 1, kSampleBands), [&] {
        try {
            std::unique_ptr<TrialCompressor> trials[kMostTried];
            for (size_t i = 0; i < count; ++i)
                trials[i] = std::make_unique<TrialCompressor>(codings[i].runsOnly);
            // Rows y - 1 and y are made in different buffers.
            std::vector<uint8_t> buffers[2];
            std::vector<uint8_t> filtered(rows.rowBytes() + 1);
            for (int32_t band; (band = next.fetch_add(1)) < kSampleBands;) {
                const int32_t first = 1 + static_cast<int32_t>(int64_t{height - 1} * band / kSampleBands);
                const int32_t last = std::min(height, first + kSampleRows);
                const uint8_t* previous = rows.row(first - 1, buffers[(first - 1) & 1]);
                for (int32_t y = first; y < last; ++y) {
                    const uint8_t* current = rows.row(y, buffers[y & 1]);
                    for (size_t i = 0; i < count; ++i) {
                        FilterRow(codings[i].filter, rows, current, previous, filtered.data());
                        trials[i]->add(filtered.data() + 1, rows.rowBytes());
                    }
                    previous = current;
                }
                for (size_t i = 0; i < count; ++i)
                    bytes[band][i] = trials[i]->take();
            }
        } catch (const std::bad_alloc&) {
            failed.store(true);
        }
    });
    for (size_t i = 0; i < count; ++i) {
        sizes[i] = 0;
        for (const auto& band : bytes)
            sizes[i] += band[i];
    }
    return !failed.load();
}

} // namespace

// Each filter is tried on a sample of the rows, deflated at the fastest
// level, and the fewest bytes win: pictures of few colours and patterns
// compress best unfiltered, smooth ones with Up, grainy ones (dithered
// gradients) with Sub. Trying a few percent of the rows tells them apart
// at a fraction of the cost of choosing row by row, and the fastest level
// also stands for the time the full deflate will take: where a filter wins
// only at higher levels, its long repeated matches make zlib's search
// slow, several times the time of the same picture with the filter the
// fastest level prefers.
//
// A filter that wins is then tried with runs only, which take about a
// third of the time of the level the picture is written with but lose what
// matches further back would find: they are taken only where their sample
// is at most three quarters of the one with matches at the fastest level.
// The level written with makes 70 to 90 % of the fastest level's bytes on
// natural pictures, so runs then cost at most a few percent more bytes; on
// smooth pictures they make fewer.
RowCoding ChooseRowCoding(const PngRows& rows, unsigned threads)
{
    if (rows.height() < 2)
        return {};
    const RowCoding filters[] = {{RowFilter::NONE, false}, {RowFilter::SUB, false}, {RowFilter::UP, false}};
    uLong sizes[3];
    if (!trySample(rows, filters, 3, threads, sizes))
        return {};
    // Ties go to the earlier filter: none, then Sub, the cheaper ones.
    size_t best = 0;
    for (size_t i = 1; i < 3; ++i) {
        if (sizes[i] < sizes[best])
            best = i;
    }
    if (best == 0)
        return filters[0];
    const RowCoding runs{filters[best].filter, true};
    uLong runSize = 0;
    if (!trySample(rows, &runs, 1, threads, &runSize))
        return filters[best];
    return 4 * runSize <= 3 * sizes[best] ? runs : filters[best];
}

int DeflateLevel(const RowCoding& coding)
{
    // Unfiltered rows (patterns, few colours) are deflated as well at
    // level 4 as at 5, about a tenth faster.
    return coding.filter == RowFilter::NONE ? 4 : 5;
}

int OnePieceLevel(const RowCoding& coding)
{
    // libdeflate's fastest level keeps every position of a long match in
    // its table, so unfiltered rows (patterns, few colours) come out within
    // a few percent of its level 5, three times as fast; filtered rows need
    // level 5 to be as small as zlib's level 5 makes them, which it does in
    // two thirds of the time or less.
    return coding.filter == RowFilter::NONE ? 1 : 5;
}

int DeflateStrategy(const RowCoding& coding)
{
    if (coding.runsOnly)
        return Z_RLE;
    return coding.filter == RowFilter::NONE ? Z_DEFAULT_STRATEGY : Z_FILTERED;
}
