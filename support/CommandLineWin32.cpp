/*
 * Rebuilds argv from the UTF-16 command line as UTF-8 words, or copies the runtime's argv when
 * that line cannot be split.
 */
#include "CommandLine.h"

#include <windows.h>
#include <shellapi.h>

#include "Utf16.h"

CommandLine::CommandLine(int argc, char** argv)
{
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        // Without the UTF-16 words, the C runtime's are better than none.
        words_.assign(argv, argv + argc);
    } else {
        for (int i = 0; i < count; ++i)
            words_.push_back(Utf16ToUtf8(wide[i]));
        ::LocalFree(wide);
    }
    // Pointers are taken only once words_ is complete, because a later push_back could move the
    // strings they point into.
    for (std::string& word : words_)
        pointers_.push_back(word.data());
    pointers_.push_back(nullptr);
}
