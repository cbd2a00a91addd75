#include "PngBands.h"

#include <algorithm>
#include <atomic>
#include <new>

#include <zlib.h>

#include "Adler32.h"
#include "SharedWork.h"

namespace {

// The deflate window: a band is primed with this much of the data before it.
constexpr size_t kWindowBytes = size_t{32} * 1024;

int32_t bandRows(const PngRows& rows, size_t bandBytes)
{
    const size_t rowsPerBand = bandBytes / (rows.rowBytes() + 1);
    return static_cast<int32_t>(std::clamp<size_t>(rowsPerBand, 1, static_cast<size_t>(rows.height())));
}

// Deflates count bytes from in with flush into out from used on; out grows
// as needed. false when zlib fails.
bool deflateInto(z_stream& stream, const uint8_t* in, size_t count, int flush, std::vector<uint8_t>& out,
                 size_t& used)
{
    stream.next_in = const_cast<Bytef*>(in);
    stream.avail_in = static_cast<uInt>(count);
    for (;;) {
        if (out.size() - used < 16384)
            out.resize(std::max<size_t>(2 * out.size(), 65536));
        stream.next_out = out.data() + used;
        stream.avail_out = static_cast<uInt>(out.size() - used);
        const int result = deflate(&stream, flush);
        used = out.size() - stream.avail_out;
        if (result == Z_STREAM_ERROR)
            return false;
        // Room left over means zlib has nothing more to give for now.
        if (flush == Z_FINISH ? result == Z_STREAM_END : stream.avail_in == 0 && stream.avail_out != 0)
            return true;
    }
}

class BandDeflater {
public:
    BandDeflater(const PngRows& rows, const RowCoding& coding, std::vector<std::vector<uint8_t>>& pieces,
                 size_t bandBytes)
        : rows_(rows), filter_(coding.filter), level_(DeflateLevel(coding)), strategy_(DeflateStrategy(coding)),
          pieces_(pieces), perBand_(bandRows(rows, bandBytes)),
          count_((rows.height() + perBand_ - 1) / perBand_), checksums_(static_cast<size_t>(count_)),
          lengths_(static_cast<size_t>(count_))
    {
        pieces_.assign(static_cast<size_t>(count_), {});
    }

    // Deflates the bands not yet taken, one after another, until none is left.
    void work()
    {
        try {
            Scratch scratch;
            for (int32_t band; !failed_.load() && (band = next_.fetch_add(1)) < count_;) {
                if (!deflateBand(band, scratch))
                    failed_.store(true);
            }
        } catch (const std::bad_alloc&) {
            failed_.store(true);
        }
    }

    // After every worker is done: the zlib header and checksum around the bands.
    bool finish()
    {
        if (failed_.load())
            return false;
        uLong checksum = adler32(0, Z_NULL, 0);
        for (int32_t band = 0; band < count_; ++band)
            checksum = adler32_combine(checksum, checksums_[band], static_cast<z_off_t>(lengths_[band]));
        // 32 KiB window, deflate, the default kind of level (the flag
        // only informs); 0x789C is divisible by 31.
        const uint8_t header[2] = {0x78, 0x9C};
        std::vector<uint8_t>& first = pieces_.front();
        first.insert(first.begin(), header, header + 2);
        for (int shift = 24; shift >= 0; shift -= 8)
            pieces_.back().push_back(static_cast<uint8_t>(checksum >> shift));
        return true;
    }

private:
    // Buffers of one worker.
    struct Scratch {
        // The last two rows made: their numbers and where their bytes are.
        std::vector<uint8_t> rows[2];
        int32_t rowY[2] = {-1, -1};
        const uint8_t* rowAt[2] = {};
        std::vector<uint8_t> filtered;
        std::vector<uint8_t> window;
    };

    // Row y, made unless it is one of the last two made; the row above it
    // is kept.
    const uint8_t* madeRow(int32_t y, Scratch& scratch) const
    {
        for (int i = 0; i < 2; ++i) {
            if (scratch.rowY[i] == y)
                return scratch.rowAt[i];
        }
        const int slot = scratch.rowY[0] == y - 1 ? 1 : 0;
        scratch.rowY[slot] = y;
        scratch.rowAt[slot] = rows_.row(y, scratch.rows[slot]);
        return scratch.rowAt[slot];
    }

    // Filters row y into scratch.filtered, making its row above as well
    // where the filter needs it.
    void filterRow(int32_t y, Scratch& scratch) const
    {
        const uint8_t* previous = y > 0 && filter_ == RowFilter::UP ? madeRow(y - 1, scratch) : nullptr;
        const uint8_t* current = madeRow(y, scratch);
        scratch.filtered.resize(rows_.rowBytes() + 1);
        FilterRow(filter_, rows_, current, previous, scratch.filtered.data());
    }

    bool deflateBand(int32_t band, Scratch& scratch)
    {
        const int32_t first = band * perBand_;
        const int32_t end = std::min(rows_.height(), first + perBand_);
        const size_t lineBytes = rows_.rowBytes() + 1;
        z_stream stream{};
        if (deflateInit2(&stream, level_, Z_DEFLATED, -15, 8, strategy_) != Z_OK)
            return false;
        struct Closer {
            z_stream& stream;
            ~Closer() { deflateEnd(&stream); }
        } closer{stream};

        if (first > 0) {
            // The window the stream has at this point: the end of the rows before.
            const int32_t back = static_cast<int32_t>(std::min<size_t>(first, (kWindowBytes + lineBytes - 1) / lineBytes));
            scratch.window.clear();
            for (int32_t y = first - back; y < first; ++y) {
                filterRow(y, scratch);
                scratch.window.insert(scratch.window.end(), scratch.filtered.begin(), scratch.filtered.end());
            }
            const size_t length = std::min(scratch.window.size(), kWindowBytes);
            if (deflateSetDictionary(&stream, scratch.window.data() + scratch.window.size() - length,
                                     static_cast<uInt>(length))
                != Z_OK)
                return false;
        }

        std::vector<uint8_t>& out = pieces_[band];
        size_t used = 0;
        uLong checksum = adler32(0, Z_NULL, 0);
        for (int32_t y = first; y < end; ++y) {
            filterRow(y, scratch);
            checksum = Adler32(static_cast<uint32_t>(checksum), scratch.filtered.data(), lineBytes);
            if (!deflateInto(stream, scratch.filtered.data(), lineBytes, Z_NO_FLUSH, out, used))
                return false;
        }
        // A sync flush ends the band on a byte boundary with its blocks
        // complete, none marked last: the next band's blocks follow on.
        if (!deflateInto(stream, nullptr, 0, band == count_ - 1 ? Z_FINISH : Z_SYNC_FLUSH, out, used))
            return false;
        out.resize(used);
        checksums_[band] = checksum;
        lengths_[band] = static_cast<uint64_t>(end - first) * lineBytes;
        return true;
    }

    const PngRows& rows_;
    const RowFilter filter_;
    const int level_;
    const int strategy_;
    std::vector<std::vector<uint8_t>>& pieces_;
    const int32_t perBand_;
    const int32_t count_;
    std::vector<uLong> checksums_;
    std::vector<uint64_t> lengths_;
    std::atomic<int32_t> next_{0};
    std::atomic<bool> failed_{false};
};

} // namespace

bool WantsBands(const PngRows& rows)
{
    return bandRows(rows, kPngBandBytes) < rows.height();
}

bool DeflateInBands(const PngRows& rows, const RowCoding& coding, unsigned threads,
                    std::vector<std::vector<uint8_t>>& pieces, size_t bandBytes)
{
    try {
        BandDeflater deflater(rows, coding, pieces, bandBytes);
        RunShared(std::clamp<unsigned>(threads, 1, static_cast<unsigned>(pieces.size())),
                  [&deflater] { deflater.work(); });
        return deflater.finish();
    } catch (const std::bad_alloc&) {
        pieces.clear();
        return false;
    }
}
