#include "templates/AboutBox.h"

#include "platform/core/Encoding.h"
#include "platform/core/Installation.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "templates/model/EditorTools.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace tessara::templates {
namespace {

const QString Titles[] = {
    u"Редактор шаблонов для Formula One"_s,
    u"Редактор шаблонов кесторного контроля"_s,
    u"Редактор шаблонов консолидации информации"_s,
    u"Редактор шаблонов для cтатических данных"_s,
    u"Редактор ресурсов"_s,
    u"Редактор многострочных шаблонов"_s,
};

const QString Pictures[] = {
    u"x-office-spreadsheet"_s,       u"document-edit-verify"_s, u"view-list-details"_s,
    u"document-new-from-template"_s, u"package-x-generic"_s,    u"view-split-left-right"_s,
};

using TShowModuleInfo = void (*)(const char* caption);

struct TToolsModule {
    bool tried = false;
    std::unique_ptr<QLibrary> library;
};

TToolsModule& ToolsModule() {
    static TToolsModule module;
    return module;
}

class TFrmAboutBox : public QDialog {
public:
    explicit TFrmAboutBox(int index) : QDialog(DialogOwner()) {
        setObjectName(u"FrmAboutBox"_s);
        setWindowTitle(u"О программе..."_s);
        auto* imageInfo = new QLabel;
        imageInfo->setObjectName(u"imageInfo"_s);
        imageInfo->setPixmap(QIcon::fromTheme(Pictures[std::clamp(index, 0, 5)]).pixmap(32, 32));
        auto* lrepCurname = new QLabel(AboutTitle(index));
        lrepCurname->setObjectName(u"lrepCurname"_s);
        lrepCurname->setAlignment(Qt::AlignCenter);
        lrepCurname->setWordWrap(true);
        QFont bold = lrepCurname->font();
        bold.setBold(true);
        lrepCurname->setFont(bold);
        auto* ProgramVer = new QLineEdit(PadText(SuiteVersion(), 29));
        ProgramVer->setObjectName(u"ProgramVer"_s);
        ProgramVer->setReadOnly(true);
        ProgramVer->setStyleSheet(u"color: blue"_s);
        auto* modules = new QToolButton;
        modules->setObjectName(u"ProgramVerButton"_s);
        modules->setText(u"..."_s);
        modules->setToolTip(u"Запущенные модули"_s);
        Connect(modules, &QToolButton::clicked, this,
                [] { ShowModuleInfo(u"Модули, используемые редактором шаблонов"_s); });
        auto* LibraryVer = new QLabel(PadText(SuiteVersion(), 24));
        LibraryVer->setObjectName(u"LibraryVer"_s);
        LibraryVer->setStyleSheet(u"color: red"_s);
        const QString path = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
        auto* ModulePath = new QLabel(path);
        ModulePath->setObjectName(u"ModulePath"_s);
        ModulePath->setToolTip(path);
        QFont mono(u"Courier New"_s);
        mono.setItalic(true);
        ModulePath->setFont(mono);
        ModulePath->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* ok = new QPushButton(u"OK"_s);
        ok->setObjectName(u"btOk"_s);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        Column{Row{imageInfo, LayoutItem(lrepCurname).Grow()},
               Form{{u"Версия программы:"_s, Row{ProgramVer, modules}},
                    {u"Версия библиотек:"_s, LibraryVer},
                    {u"Путь к модулю:"_s, ModulePath}},
               Row{Stretch{}, ok}}
            .AttachTo(this);
        setMinimumWidth(360);
    }
};

} // namespace

QString AboutTitle(int index) {
    return index >= 0 && index < int(std::size(Titles)) ? Titles[index] : QString();
}

void ShowAboutBox(int index) {
    TFrmAboutBox box(index);
    box.exec();
}

bool LoadToolsModule() {
    TToolsModule& module = ToolsModule();
    if (!module.tried) {
        module.tried = true;
        auto library = std::make_unique<QLibrary>(LibraryFolder() + u"/zudoravidir.ori"_s);
        if (library->load())
            module.library = std::move(library);
    }
    return module.library != nullptr;
}

void ShowModuleInfo(const QString& caption) {
    if (!LoadToolsModule())
        return;
    if (auto show =
            reinterpret_cast<TShowModuleInfo>(ToolsModule().library->resolve("ShowModuleInfo"))) {
        const QByteArray text = ToWin1251(caption);
        show(text.constData());
    }
}

} // namespace tessara::templates
