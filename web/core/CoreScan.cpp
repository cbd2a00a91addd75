// kuvro_scan: the TIMs in the file the page is scanning, as kuvro-convert
// --scan finds them, read a slice at a time through kuvro_read.

#include <emscripten/emscripten.h>

#include <new>
#include <vector>

#include "CoreImports.h"
#include "SliceScanData.h"
#include "TimScan.h"

extern "C" {

// Scans a file of size bytes, telling kuvro_found of each TIM in order.
// The number found; -1 when the file could not be read to the end, -2
// when memory ran out (those found until then were told).
EMSCRIPTEN_KEEPALIVE double kuvro_scan(double size)
{
    try {
        const auto data = MakeSliceScanData(
            [](uint64_t offset, uint8_t* out, size_t count) {
                return kuvro_read(static_cast<double>(offset), out, count) != 0;
            },
            static_cast<uint64_t>(size));
        double count = 0;
        std::vector<double> runs;
        ScanForTims(*data, [&](const FoundTim& tim) {
            runs.clear();
            for (const RawExtent& extent : data->decodeExtents(tim)) {
                runs.push_back(static_cast<double>(extent.offset));
                runs.push_back(static_cast<double>(extent.length));
            }
            kuvro_found(static_cast<double>(tim.offset), static_cast<int>(tim.kind), tim.width, tim.height,
                        tim.palettes, static_cast<double>(tim.bytes), runs.data(), static_cast<int>(runs.size() / 2));
            ++count;
            return true;
        });
        return data->failed() ? -1 : count;
    } catch (const std::bad_alloc&) {
        return -2;
    }
}
}
