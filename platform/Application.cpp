#include "Application.h"

#include <QApplication>
#include <QImageReader>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include "Fonts.h"
#include "Form.h"

namespace {

TApplication applicationObject;

// The toolkit sees only the program name: every command-line argument is a
// file name for the viewer, never an option of the toolkit.
int toolkitArgc = 1;
char toolkitName[] = "kuvro";
char* toolkitArgv[] = {toolkitName, nullptr};

} // namespace

TApplication* Application = &applicationObject;

TApplication::TApplication()
    : TComponent(nullptr),
      Title([this] { return title_; },
            [this](const std::string& title) {
                title_ = title;
                if (QCoreApplication::instance() != nullptr)
                    QCoreApplication::setApplicationName(QString::fromUtf8(title.c_str()));
            })
{
}

void TApplication::Initialize()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    new QApplication(toolkitArgc, toolkitArgv);
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    InstallFontSubstitutes();
    // Qt refuses to decode images above 128 MiB by default; every picture
    // the decoder accepts must load, up to the largest TIM (about 2.8 GiB
    // as 32-bit pixels).
    QImageReader::setAllocationLimit(0);
    QIcon icon;
    icon.addFile(":/MAINICON/32");
    icon.addFile(":/MAINICON/16");
    QApplication::setWindowIcon(icon);
}

void TApplication::AddForm(TForm* form)
{
    forms_.push_back(form);
    if (MainForm == nullptr)
        MainForm = form;
    form->AfterConstruction();
}

void TApplication::Run()
{
    if (MainForm != nullptr) {
        MainForm->Show();
        QApplication::exec();
    }
    FreeForms();
}

void TApplication::FreeForms()
{
    while (!forms_.empty()) {
        TForm* form = forms_.back();
        forms_.pop_back();
        form->Free();
    }
    MainForm = nullptr;
}

void TApplication::ShowException(const std::exception& E)
{
    QMessageBox::critical(QApplication::activeWindow(), QString::fromUtf8(title_.c_str()),
                          QString::fromLocal8Bit(E.what()));
}

void TApplication::CallHandler(const TNotifyEvent& Handler, TObject* Sender)
{
    Guard([&] { Handler(Sender); });
}

void TApplication::Guard(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        ShowException(e);
    }
}
