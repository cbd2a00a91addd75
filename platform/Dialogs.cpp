#include "Dialogs.h"

#include <QFile>
#include <QFileDialog>

TOpenDialog::TOpenDialog(TComponent* AOwner, QWidget* parent) : TComponent(AOwner), parent_(parent)
{
}

TSaveDialog::TSaveDialog(TComponent* AOwner, QWidget* parent) : TOpenDialog(AOwner, parent)
{
    saving_ = true;
}

namespace {

// "desc|mask|desc|mask" as the dialog's "desc (mask)" entries.
QStringList nameFilters(const std::string& filter)
{
    const QStringList parts = QString::fromUtf8(filter.c_str()).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    return filters;
}

} // namespace

bool TOpenDialog::Execute()
{
    QFileDialog dialog(parent_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (saving_) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setDefaultSuffix(QString::fromUtf8(DefaultExt.c_str()));
    }
    const QStringList filters = nameFilters(Filter);
    dialog.setNameFilters(filters);
    if (FilterIndex >= 1 && FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[FilterIndex - 1]);
    if (!FileName.empty())
        dialog.selectFile(QFile::decodeName(FileName.c_str()));

    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    FileName = chosen.isEmpty() ? std::string() : QFile::encodeName(chosen.first()).toStdString();
    const int picked = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    if (picked >= 0)
        FilterIndex = picked + 1;
    return true;
}
