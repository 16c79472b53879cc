#include "templates/Macros.h"

#include "platform/core/Encoding.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Installation.h"
#include "platform/core/Settings.h"
#include "platform/core/Text.h"
#include "platform/core/Xml.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "templates/model/EditorTools.h"
#include "templates/model/TemplateList.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace tessara::templates {
namespace {

const QString ExecutorKey = u"Software\\tovena\\Tessara\\Macros"_s;

QString ProgramBaseName() {
    return QFileInfo(ProgramPath()).completeBaseName();
}

bool ShiftHeld() {
    return QApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

QString AskForExecutor(const QString& path) {
    if (RussMessageDlg(
            u"Исполняемый файл ExecUlx не найден по пути \"%1\". Выбрать путь к файлу?"_s.arg(path),
            MsgType::Error, Button::Yes | Button::No | Button::Cancel) != Button::Yes)
        return path;
    TFileDialog dialog{.title = u"Укажите расположение файла ExecUlx"_s,
                       .filter = u"Среда исполнения макросов Ulx (ExecUlx)|ExecUlx"_s};
    const QString chosen = dialog.Open();
    return chosen.isEmpty() ? path : chosen;
}

/// The executor of this run: asked for when the setting's is missing, raised when still missing.
QString ExecutorForRun() {
    QString path = MacroExecutor();
    if (!FileExists(path))
        path = AskForExecutor(path);
    if (!FileExists(path))
        throw Exception(u"Файл \"%1\" не найден."_s.arg(path));
    return path;
}

/// How often the windows are painted while a macro runs, in milliseconds.
constexpr int PaintIntervalMs = 50;

bool& Running() {
    static bool running = false;
    return running;
}

/// Keeps every window open: none may close while a macro runs on a copy of its template.
class TWindowsStay : public QObject {
public:
    TWindowsStay() { qApp->installEventFilter(this); }
    ~TWindowsStay() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close || !watched->isWidgetType())
            return false;
        event->ignore();
        return true;
    }
};

/// The editor waits for the macro, however long it runs: under the debugger as long as the user
/// steps through it. Its windows are painted meanwhile, while the user's input waits.
void WaitPainting(QProcess& process) {
    const TWindowsStay stay;
    const QScopedValueRollback running(Running(), true);
    while (process.state() != QProcess::NotRunning) {
        if (!process.waitForFinished(PaintIntervalMs))
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void StartExecutor(const QString& executor, const QStringList& arguments, TMacroMode mode) {
    QProcess process;
    process.setProgram(executor);
    process.setArguments(arguments);
    if (mode == TMacroMode::Edit) {
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        qint64 pid = 0;
        if (!process.startDetached(&pid))
            throw Exception(u"Ошибка %1. Файл \"%2\" не найден."_s.arg(
                QString::number(static_cast<int>(process.error()), 16),
                (QStringList{executor} + arguments).join(u' ')));
        return;
    }
    // The executor tells a macro that does not compile or fails on its error stream.
    process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    process.start();
    if (!process.waitForStarted(-1))
        throw Exception(u"Ошибка %1. Файл \"%2\" не найден."_s.arg(
            QString::number(static_cast<int>(process.error()), 16),
            (QStringList{executor} + arguments).join(u' ')));
    WaitPainting(process);
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return;
    const QString told = QString::fromUtf8(process.readAllStandardError()).trimmed();
    throw Exception(u"Макрос \"%1\" не выполнен.\r\n%2"_s.arg(
        ExtractFileName(arguments.value(0)),
        told.isEmpty() ? u"Код завершения исполнителя: %1."_s.arg(process.exitCode())
                       : ToCrLf(told)));
}

} // namespace

bool MacroRunning() {
    return Running();
}

QString MacroFolder() {
    return u"Ulx/Расширения %1/"_s.arg(ProgramBaseName());
}

QString MacroFolderPath() {
    return ProgramFolder() + u'/' + MacroFolder();
}

QString MacroListFileName() {
    const QString folder = MacroFolderPath();
    const QString name = ProgramBaseName() + u".xml"_s;
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    return QFileInfo(folder).isDir() ? folder + name : name;
}

QString MacroCopyName(const QString& folder) {
    const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
    for (int number = 0;; ++number) {
        const QString name = base + u"kittmp%1.kit"_s.arg(number, 2, 10, QChar(u'0'));
        if (!QFileInfo::exists(name))
            return name;
    }
}

QString MacroNameInFolder(const QString& chosen, const QString& folder) {
    const QString full = QFileInfo(NativePath(chosen)).absoluteFilePath();
    QString base = QFileInfo(NativePath(folder)).absoluteFilePath();
    if (!base.endsWith(u'/'))
        base += u'/';
    if (!full.toLower().startsWith(base.toLower()) || full.size() == base.size())
        throw Exception(u"Следует выбрать файл в папке \"%1\""_s.arg(base));
    return full.sliced(base.size());
}

QString MacroFileWithExtension(const QString& name) {
    return name.isEmpty() ? name : ChangeFileExt(name, u".ulx"_s);
}

QString MacroExecutor() {
    const QString named = TSettings(ExecutorKey).ReadString(u"Executor"_s).trimmed();
    return named.isEmpty() ? SuiteProgram(u"ExecUlx"_s) : named;
}

QString MacroSkeleton() {
    return QStringList{
        u"включить \"\\LibRu.lib\";"_s,
        u"включить \"\\Reports.lib\";"_s,
        u"включить \"\\Statics.lib\";"_s,
        u"включить \"\\Forms.lib\";"_s,
        u"ОбработкаШаблона(ИмяШаблона: Строка);"_s,
        u"переменные"_s,
        u"  Шаблон: ITemplates;"_s,
        u"  Ы: целое;"_s,
        u"начало"_s,
        u"  Шаблон := CreateTemplates;"_s,
        u"  Шаблон.Reading := -1;"_s,
        u"  Шаблон.Load(ИмяШаблона);"_s,
        u"  от Ы := 0 до Шаблон.Count - 1 делать"_s,
        u"    начало"_s,
        u"  // дейстивия над шаблоном"_s,
        u"    конец;"_s,
        u"  Шаблон.Save(ИмяШаблона);"_s,
        u"конец;"_s,
    }
        .join(LineBreak);
}

TMacroList::TMacroList() : m_variables(CreateVariables()) {}

void TMacroList::Load(const QString& fileName) {
    m_variables->Clear();
    m_loadFailed = false;
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return;
    try {
        const TXmlDocument document = TXmlDocument::Load(fileName);
        m_variables->LoadFromXML(document.Root());
    } catch (const std::exception&) {
        // An unreadable list shows no buttons, and stays on disk for the user to mend.
        m_loadFailed = true;
    }
}

void TMacroList::Save(const QString& fileName, bool confirmed) {
    if (fileName.isEmpty() || (m_loadFailed && !confirmed) || !IsFileWritable(fileName, false))
        return;
    TXmlDocument document;
    m_variables->SaveToXML(document.CreateRoot(u"macroses"));
    SaveFile(fileName, document.ToBytes());
    m_loadFailed = false;
}

QStringList MacroArguments(const QString& macroPath, const QString& copy, TMacroMode mode) {
    QStringList arguments{macroPath, copy};
    if (mode == TMacroMode::Edit)
        arguments.append(u"-EDIT"_s);
    else if (mode == TMacroMode::Debug)
        arguments.append(u"-DEBUG"_s);
    return arguments;
}

void RunMacro(IMacroTemplate* main, const QString& macroFile, TMacroMode mode) {
    const bool edit = mode == TMacroMode::Edit;
    QString copy;
    if (main) {
        if (!edit && main->TemplateFileName().trimmed().isEmpty())
            throw Exception(
                u"Для исполнения действий над шаблонами следует открыть файл шаблона"_s);
        if (!edit && main->TemplateModified() &&
            RussMessageDlg(u"Шаблон изменен. Сохранить изменения перед исполнением макроса?"_s,
                           MsgType::Warning,
                           Button::Yes | Button::No | Button::Cancel) == Button::Yes)
            main->SaveTemplate();
        copy = MacroCopyName(QDir::tempPath());
        main->WriteCopy(copy);
    }
    // What the copy held before the run: a macro that failed before it could change the copy
    // leaves nothing to read back, and the template as it was.
    const QByteArray written = copy.isEmpty() || edit ? QByteArray() : ReadFile(copy);
    // The copy goes whatever happens; a run that was started is read back first.
    bool found = false;
    const auto finish = [&] {
        const auto removeCopy = qScopeGuard([&] {
            if (!copy.isEmpty())
                QFile::remove(copy);
        });
        if (main && found && !edit && QFileInfo::exists(copy) && ReadFile(copy) != written)
            main->ReadCopy(copy);
    };
    try {
        const QString executor = ExecutorForRun();
        found = true;
        const QString macroPath = MacroFolderPath() + macroFile;
        if (edit && !FileExists(macroPath)) {
            ForceDirectories(ExtractFilePath(macroPath));
            SaveFile(macroPath, ToWin1251(MacroSkeleton() + LineBreak.toString()));
        }
        if (mode == TMacroMode::Run && ShiftHeld())
            mode = TMacroMode::Debug;
        StartExecutor(executor, MacroArguments(macroPath, copy, mode), mode);
    } catch (...) {
        try {
            finish();
        } catch (...) {
            // The executor's failure is the one to tell.
        }
        throw;
    }
    finish();
}

} // namespace tessara::templates
