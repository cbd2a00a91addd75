#ifndef KUVRO_PLATFORM_WIN32_SYSTEMCALLS_H
#define KUVRO_PLATFORM_WIN32_SYSTEMCALLS_H

// The system's shell and message-box calls behind the functions the window
// code calls by their A names. Declared without the system headers: their
// own declarations of those names would clash with ours.

#include <string>
#include <vector>

struct HWND__; // NOLINT(bugprone-reserved-identifier): the Windows API's own name
struct HDROP__; // NOLINT(bugprone-reserved-identifier): the Windows API's own name

namespace win32 {

void AcceptDroppedFiles(HWND__* window, bool accept);
bool AcceptsDroppedFiles(HWND__* window);

// The names a drop handle holds, as UTF-8.
unsigned DroppedFileCount(HDROP__* drop);
std::string DroppedFile(HDROP__* drop, unsigned index);
// Releases the drop handle.
void FinishDrop(HDROP__* drop);
// A drop handle built as the shell builds one: a DROPFILES header and the
// names in UTF-16, in movable global memory.
HDROP__* MakeDrop(const std::vector<std::string>& names);

// MessageBoxW with UTF-8 text and caption; style and answer as the system's.
int ShowMessageBox(HWND__* owner, const char* text, const char* caption, unsigned style);

} // namespace win32

#endif
