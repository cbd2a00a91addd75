#include "Win32FileDialog.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "Dialogs.h"
#include "PathLimits.h"
#include "WideText.h"

namespace {

// "desc|mask|desc|mask" as the dialogs take it: each part ended by a null
// character, the list by a second one.
std::wstring filterList(const std::string& filter)
{
    std::wstring list = Wide(filter);
    std::replace(list.begin(), list.end(), L'|', L'\0');
    list += L'\0';
    list += L'\0';
    return list;
}

// name cut to fit size - 1 characters without splitting a surrogate pair.
void copyName(const std::wstring& name, wchar_t* buffer, size_t size)
{
    size_t length = std::min(name.size(), size - 1);
    if (length < name.size() && length > 0 && IS_HIGH_SURROGATE(name[length - 1]))
        --length;
    std::copy_n(name.begin(), length, buffer);
    buffer[length] = L'\0';
}

} // namespace

bool Win32FileDialog::Execute(TOpenDialog& dialog)
{
    // On the heap: 64 kilobytes would crowd the stack of the dialog's caller.
    std::vector<wchar_t> file(kMaxPathUnits + 1);
    copyName(Wide(dialog.FileName), file.data(), file.size());
    const std::wstring filter = filterList(dialog.Filter);
    const std::wstring defaultExt = Wide(dialog.DefaultExt);

    OPENFILENAMEW settings{};
    settings.lStructSize = sizeof settings;
    settings.hwndOwner = owner_;
    settings.lpstrFilter = dialog.Filter.empty() ? nullptr : filter.c_str();
    settings.nFilterIndex = static_cast<DWORD>(std::max(dialog.FilterIndex, 0));
    settings.lpstrFile = file.data();
    settings.nMaxFile = static_cast<DWORD>(file.size());
    settings.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
    // Neither asks about replacing a file nor insists that it exists.
    settings.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;

    // A name longer than the buffer makes the dialog report an error
    // instead of a choice; it is refused like a cancel.
    const BOOL chosen = saving_ ? GetSaveFileNameW(&settings) : GetOpenFileNameW(&settings);
    if (!chosen)
        return false;
    dialog.FileName = Narrow(file.data());
    dialog.FilterIndex = static_cast<int>(settings.nFilterIndex);
    return true;
}
