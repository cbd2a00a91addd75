/*
 * Writes per-file failures and an optional "[done/total] converting..." line to stderr. A mutex
 * makes each message and counter update appear whole when several workers report at once.
 */
#include "ConvertReporter.h"

#include <cerrno>

#include <unistd.h>

#include "QuotedName.h"

namespace {

// Carriage return, then erase to the end of the line.
const char kClearLine[] = "\r\033[K";

} // namespace

std::error_code WriteText(int fd, const std::string& text)
{
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        // Retries on EINTR, continues after partial writes, and treats a write of zero bytes as an
        // I/O error.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::error_code(errno, std::generic_category());
        if (n == 0)
            return std::make_error_code(std::errc::io_error);
        p += n;
        left -= static_cast<size_t>(n);
    }
    return {};
}

ConvertReporter::ConvertReporter(size_t total, bool showProgress)
    : total_(total), progress_(showProgress)
{
}

void ConvertReporter::appendProgress(std::string& text) const
{
    text += '[';
    text += std::to_string(finished_);
    text += '/';
    text += std::to_string(total_);
    text += "] converting...";
}

void ConvertReporter::failed(const char* file, const std::string& reason)
{
    // The message is built before taking the lock; the progress line is added after it, so the
    // counter reappears below the message.
    std::string text;
    if (progress_)
        text = kClearLine;
    text += "kuvro-convert: ";
    text += QuotedName(file);
    text += ": ";
    text += reason;
    text += '\n';
    std::lock_guard<std::mutex> lock(mutex_);
    if (progress_)
        appendProgress(text);
    WriteText(STDERR_FILENO, text);
}

void ConvertReporter::finishedOne()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The count goes up even without progress display.
    ++finished_;
    if (!progress_)
        return;
    // The carriage return overwrites the previous counter.
    std::string text = "\r";
    appendProgress(text);
    WriteText(STDERR_FILENO, text);
}

void ConvertReporter::end()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Leaves the line blank after the last counter.
    if (progress_)
        WriteText(STDERR_FILENO, kClearLine);
}
