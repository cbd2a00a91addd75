#ifndef KUVRO_CONVERT_CONVERTREPORTER_H
#define KUVRO_CONVERT_CONVERTREPORTER_H

#include <cstddef>
#include <mutex>
#include <string>
#include <system_error>

// Everything kuvro-convert says on standard error while it converts: one
// line per file that failed and, on request, a progress line that each
// message clears first. Safe to call from several workers; each call is a
// single write, so lines never interleave.
class ConvertReporter {
public:
    ConvertReporter(size_t total, bool showProgress);
    ConvertReporter(const ConvertReporter&) = delete;
    ConvertReporter& operator=(const ConvertReporter&) = delete;

    // "kuvro-convert: FILE: reason", FILE as QuotedName shows it.
    void failed(const char* file, const std::string& reason);
    // "kuvro-convert: FILE: warning: text", for a file converted even so.
    void warned(const char* file, const std::string& text);
    // One more file is done, converted or not.
    void finishedOne();
    // Clears the progress line.
    void end();

private:
    void appendProgress(std::string& text) const;

    std::mutex mutex_;
    const size_t total_;
    size_t finished_ = 0;
    const bool progress_;
};

#endif
