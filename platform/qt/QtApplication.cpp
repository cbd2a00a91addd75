// The application's toolkit: one QApplication for the program's life.

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include "Fonts.h"
#include "Native.h"
#include "QtGraphics.h"
#include "QtText.h"

// The compiled-in pictures live in a static library; this pulls them in.
// (Qt's macro must be used outside any namespace.)
static void loadResources()
{
    Q_INIT_RESOURCE(kuvro);
}

namespace {

class QtApplication : public TNativeApplication {
public:
    void Start(const std::string& title) override;
    void SetTitle(const std::string& title) override { QCoreApplication::setApplicationName(toQString(title)); }
    void RunLoop() override { QApplication::exec(); }
    void ShowError(const std::string& title, const std::string& text) override
    {
        QMessageBox::critical(QApplication::activeWindow(), toQString(title), toQString(text));
    }
    void Stop() override { app_.reset(); }

private:
    // The toolkit sees only the program name: every command-line argument
    // is a file name for the viewer, never an option of the toolkit.
    int argc_ = 1;
    char name_[6] = "kuvro";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

void QtApplication::Start(const std::string& title)
{
    loadResources();
    if (QCoreApplication::instance() == nullptr)
        app_ = std::make_unique<QApplication>(argc_, argv_);
    SetTitle(title);
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    InstallFontSubstitutes();
    QIcon icon;
    icon.addFile(IconPath("MAINICON", 32));
    icon.addFile(IconPath("MAINICON", 16));
    QApplication::setWindowIcon(icon);
}

} // namespace

std::unique_ptr<TNativeApplication> MakeNativeApplication()
{
    return std::make_unique<QtApplication>();
}
