#include "QtFileDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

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

bool sameName(const QString& chosen, const QString& proposed)
{
    return !proposed.isEmpty() && QFileInfo(chosen).absoluteFilePath() == QFileInfo(proposed).absoluteFilePath();
}

} // namespace

bool QtFileDialog::Execute(TOpenDialog& settings)
{
    QFileDialog dialog(parent_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Each filter reads as its description alone, which names its mask.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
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
    // The dialog shows names as text; a name whose bytes are not valid in
    // the file system's encoding shows with replacement characters.
    const QString proposed = QFile::decodeName(settings.FileName.c_str());
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);

    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        settings.FileName.clear();
    else if (!sameName(chosen.first(), proposed))  // accepted unchanged: keep the proposed bytes
        settings.FileName = QFile::encodeName(chosen.first()).toStdString();
    const int picked = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    if (picked >= 0)
        settings.FilterIndex = picked + 1;
    return true;
}
