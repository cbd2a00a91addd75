/*
 * The POSIX side of Console.h: IsTerminal asks isatty on the stream's descriptor, and WriteText
 * keeps calling write until every byte is out.
 */
#include "Console.h"

#include <cerrno>

#include <unistd.h>

bool IsTerminal(StandardStream stream)
{
    return ::isatty(stream) != 0;
}

std::error_code WriteText(StandardStream stream, const std::string& text)
{
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(stream, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::error_code(errno, std::generic_category());
        // A write of zero bytes would loop forever, so it ends the loop as an I/O error.
        if (n == 0)
            return std::make_error_code(std::errc::io_error);
        p += n;
        left -= static_cast<size_t>(n);
    }
    return {};
}
