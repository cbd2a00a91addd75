#include "QtFileDialog.h"

#include <QFile>
#include <QFileDialog>

#include "Dialogs.h"
#include "QtText.h"

namespace {

// "desc|mask|desc|mask" as the dialog's "desc (mask)" entries.
QStringList nameFilters(const std::string& filter)
{
    const QStringList parts = toQString(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    return filters;
}

} // namespace

bool QtFileDialog::Execute(TOpenDialog& settings)
{
    QFileDialog dialog(parent_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (saving_) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setDefaultSuffix(toQString(settings.DefaultExt));
    }
    const QStringList filters = nameFilters(settings.Filter);
    dialog.setNameFilters(filters);
    if (settings.FilterIndex >= 1 && settings.FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[settings.FilterIndex - 1]);
    if (!settings.FileName.empty())
        dialog.selectFile(QFile::decodeName(settings.FileName.c_str()));

    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    settings.FileName = chosen.isEmpty() ? std::string() : QFile::encodeName(chosen.first()).toStdString();
    const int picked = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    if (picked >= 0)
        settings.FilterIndex = picked + 1;
    return true;
}
