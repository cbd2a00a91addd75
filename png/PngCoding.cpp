#include "PngCoding.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <vector>

#include <libdeflate.h>
#include <zlib.h>

#include "SharedWork.h"

namespace {

// The most codings tried at once.
constexpr size_t kMostTried = 3;

// The sample: rows in bands spread over the picture.
constexpr int32_t kSampleBands = 6;
constexpr int32_t kSampleRows = 16;

// How a trial counts the bytes of a sample's rows: deflated by libdeflate's
// fastest level, by zlib's, or by zlib with runs only.
enum class Measure : uint8_t { FASTEST, ZLIB_FASTEST, ZLIB_RUNS };

struct Trial {
    RowFilter filter;
    Measure measure;
};

// Deflates rows as a measure says to count the bytes they make; started
// again for each band of the sample. libdeflate takes its input whole, so
// for it the rows are gathered first.
class TrialCompressor {
public:
    explicit TrialCompressor(Measure measure) : zlib_(measure != Measure::FASTEST)
    {
        if (zlib_)
            ok_ = deflateInit2(&stream_, 1, Z_DEFLATED, 15, 8,
                               measure == Measure::ZLIB_RUNS ? Z_RLE : Z_DEFAULT_STRATEGY) == Z_OK;
        else
            ok_ = (compressor_ = libdeflate_alloc_compressor(1)) != nullptr;
    }
    ~TrialCompressor()
    {
        if (zlib_)
            deflateEnd(&stream_);
        else
            libdeflate_free_compressor(compressor_);
    }
    TrialCompressor(const TrialCompressor&) = delete;
    TrialCompressor& operator=(const TrialCompressor&) = delete;

    void add(const uint8_t* bytes, size_t count)
    {
        if (!ok_)
            return;
        if (!zlib_) {
            gathered_.insert(gathered_.end(), bytes, bytes + count);
            return;
        }
        stream_.next_in = const_cast<Bytef*>(bytes);
        stream_.avail_in = static_cast<uInt>(count);
        while (stream_.avail_in != 0) {
            stream_.next_out = scratch_.data();
            stream_.avail_out = static_cast<uInt>(scratch_.size());
            if (deflate(&stream_, Z_NO_FLUSH) != Z_OK) {
                ok_ = false;
                return;
            }
        }
    }

    // Bytes made since the last call, the buffered ones included; the
    // count then starts again.
    uLong take()
    {
        if (!zlib_) {
            size_t made = 0;
            if (ok_) {
                scratch_.resize(libdeflate_deflate_compress_bound(compressor_, gathered_.size()));
                made = libdeflate_deflate_compress(compressor_, gathered_.data(), gathered_.size(), scratch_.data(),
                                                   scratch_.size());
            }
            gathered_.clear();
            return static_cast<uLong>(made);
        }
        if (ok_) {
            stream_.avail_in = 0;
            do {
                stream_.next_out = scratch_.data();
                stream_.avail_out = static_cast<uInt>(scratch_.size());
            } while (deflate(&stream_, Z_FINISH) == Z_OK);
        }
        const uLong total = stream_.total_out;
        ok_ = ok_ && deflateReset(&stream_) == Z_OK;
        return total;
    }

private:
    const bool zlib_;
    bool ok_ = false;
    z_stream stream_{};
    libdeflate_compressor* compressor_ = nullptr;
    std::vector<uint8_t> gathered_;
    std::vector<uint8_t> scratch_ = std::vector<uint8_t>(16384);
};

// Sizes of the sample with each of count trials: rows in bands spread over
// the picture, each band deflated on its own, the bands shared out to the
// threads. false when memory ran out.
bool trySample(const PngRows& rows, const Trial* trials, size_t count, unsigned threads, uLong* sizes)
{
    const int32_t height = rows.height();
    uLong bytes[kSampleBands][kMostTried] = {};
    std::atomic<int32_t> next{0};
    std::atomic<bool> failed{false};
    RunShared(std::clamp<unsigned>(threads, 1, kSampleBands), [&] {
        try {
            std::unique_ptr<TrialCompressor> compressors[kMostTried];
            for (size_t i = 0; i < count; ++i)
                compressors[i] = std::make_unique<TrialCompressor>(trials[i].measure);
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
                        FilterRow(trials[i].filter, rows, current, previous, filtered.data());
                        compressors[i]->add(filtered.data() + 1, rows.rowBytes());
                    }
                    previous = current;
                }
                for (size_t i = 0; i < count; ++i)
                    bytes[band][i] = compressors[i]->take();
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

// Each filter is tried on a sample of the rows, deflated at libdeflate's
// fastest level, and the fewest bytes win: pictures of few colours and
// patterns compress best unfiltered, smooth ones with Up, grainy ones
// (dithered gradients) with Sub. Trying a few percent of the rows tells them
// apart at a fraction of the cost of choosing row by row.
//
// A filter that wins is then tried with zlib's runs only, which take about a
// third of the time of the level the picture is written with but lose what
// matches further back would find: they are taken only where their sample
// is at most three quarters of the one zlib's fastest level makes. The
// level written with makes 70 to 90 % of that level's bytes on natural
// pictures, so runs then cost at most a few percent more bytes; on smooth
// pictures they make fewer.
RowCoding ChooseRowCoding(const PngRows& rows, unsigned threads)
{
    if (rows.height() < 2)
        return {};
    const Trial filters[] = {{RowFilter::NONE, Measure::FASTEST},
                             {RowFilter::SUB, Measure::FASTEST},
                             {RowFilter::UP, Measure::FASTEST}};
    uLong sizes[3];
    if (!trySample(rows, filters, 3, threads, sizes))
        return {};
    // Ties go to the earlier filter: none, then Sub, the cheaper ones.
    size_t best = 0;
    for (size_t i = 1; i < 3; ++i) {
        if (sizes[i] < sizes[best])
            best = i;
    }
    const RowFilter filter = filters[best].filter;
    if (filter == RowFilter::NONE)
        return {filter, false};
    const Trial matchesOrRuns[] = {{filter, Measure::ZLIB_FASTEST}, {filter, Measure::ZLIB_RUNS}};
    uLong zlibSizes[2];
    if (!trySample(rows, matchesOrRuns, 2, threads, zlibSizes))
        return {filter, false};
    return {filter, 4 * zlibSizes[1] <= 3 * zlibSizes[0]};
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
