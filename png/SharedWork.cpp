#include "SharedWork.h"

#include <system_error>
#include <thread>
#include <vector>

void RunShared(unsigned threads, const std::function<void()>& work)
{
    std::vector<std::thread> helpers;
    if (threads > 1)
        helpers.reserve(threads - 1);
    try {
        for (unsigned i = 1; i < threads; ++i)
            helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // The system has no more threads to give: go on with those made.
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
}
