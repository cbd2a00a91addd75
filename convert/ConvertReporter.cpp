/*
 * Formats and writes the converter's standard-error messages under one mutex. failed builds a
 * whole line, first clearing the progress line when progress is on, and redraws the counter after
 * it; warned reuses failed; finishedOne counts and redraws; end erases the counter.
 */
#include "ConvertReporter.h"

#include "Console.h"
#include "QuotedName.h"

namespace {

// Carriage return, then erase to the end of the line.
const char kClearLine[] = "\r\033[K";

} // namespace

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
    std::string text;
    if (progress_)
        text = kClearLine;
    text += "kuvro-convert: ";
    text += QuotedName(file);
    text += ": ";
    text += reason;
    text += '\n';
    // The lock covers both the read of finished_ in appendProgress and the write, so one worker's
    // message and its redrawn counter go out as one piece.
    std::lock_guard<std::mutex> lock(mutex_);
    if (progress_)
        appendProgress(text);
    WriteText(STANDARD_ERROR, text);
}

void ConvertReporter::warned(const char* file, const std::string& text)
{
    failed(file, "warning: " + text);
}

void ConvertReporter::finishedOne()
{
    std::lock_guard<std::mutex> lock(mutex_);
    ++finished_;
    if (!progress_)
        return;
    std::string text = "\r";
    appendProgress(text);
    WriteText(STANDARD_ERROR, text);
}

void ConvertReporter::end()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (progress_)
        WriteText(STANDARD_ERROR, kClearLine);
}
