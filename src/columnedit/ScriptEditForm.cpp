#include "columnedit/ScriptEditForm.h"

#include "columnedit/ColumnPicker.h"
#include "platform/api/ScriptKinds.h"
#include "platform/com/Activation.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/core/Stream.h"
#include "platform/core/Text.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyboardLayout.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "platform/ulx/QuickCPU.h"
#include "scriptedit/Completion.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QToolBar>

namespace tessara::columnedit {
namespace {

const QStringList& ReservedWords() {
    static const QStringList words =
        QStringLiteral(
            "AND BEGIN BREAK CASE CONST DIV DO DOWNTO ELSE END ENG EXCEPT FALSE FINALLY FLOAT FOR "
            "FUNCTION IF IN INCLUDE INTEGER LANGUAGE MOD NOT OBJECT OF OLEOBJECT OR RAISE RESULT RUSS "
            "STRING THEN TO TRUE TRY VAR VOID WHILE WITH XOR БЕЗТИПА ВКЛЮЧИТЬ ВНЕШНИЙОБЪЕКТ "
            "ВОЗНИКЛАОШИБКА ВЫБРАТЬ ВЫЗВАТЬОШИБКУ ВЫХОД ДА ДЕЛАТЬ ДЛЯ ДО ДРОБНОЕ ЕСЛИ И ИЗ ИЛИ ИНАЧЕ "
            "КОНЕЦ КОНСТАНТЫ НАЗАД НАЧАЛО НЕ НЕТ НЕУДАЧА ОБЩАЯ ОБЪЕКТ ОБЯЗАТЕЛЬНО ОСТ ОТ ОШИБКА "
            "ПЕРЕМЕННЫЕ ПОКА ПОПЫТКА ПОСЛЕДНЯЯОШИБКА РЕЗУЛЬТАТ СТРОКА ТОГДА ФУНКЦИЯ ЦЕЛ ЦЕЛОЕ "
            "ЧИСЛОПАРАМЕТРОВ")
            .split(u' ');
    return words;
}

const QString ProgramFilter = u"Программы (*.ulx)|*.ulx"_s;

/// The last character before the caret on its line that is not blank; null when none.
QChar LastCharBeforeCaret(const scriptedit::TCustomEditor& editor) {
    const QString line = editor.GetCaretLineText().left(editor.CaretX());
    for (qsizetype index = line.size() - 1; index >= 0; --index)
        if (!line[index].isSpace())
            return line[index];
    return {};
}

} // namespace

QString ValueTypeSuffix(int valueType) {
    switch (valueType) {
    case ColumnValueType::Integer:
        return u".КакЦелое"_s;
    case ColumnValueType::String:
    case ColumnValueType::Data:
        return u".КакСтрока"_s;
    case ColumnValueType::Flag:
        return u".КакФлаг"_s;
    case ColumnValueType::Fraction:
    case ColumnValueType::Date:
    case ColumnValueType::Float:
        return u".КакДробное"_s;
    default:
        return {};
    }
}

TFScriptEditForm::TFScriptEditForm(QWidget* parent, TOptions options)
    : QDialog(parent), m_options(std::move(options)) {
    setObjectName(u"FScriptEditForm"_s);
    try {
        m_funcInfo = CreateObject<IFuncInfo>(CLSID_axFuncInfo);
        m_predefine = Require<IFuncPredefine>(m_funcInfo);
    } catch (const std::exception&) {
        throw Exception(
            u"Не могу получить вспомогательный объект axFuncInfo.\r\nЗарегистрируйте Tessara.ocx."_s);
    }
    setWindowTitle(u"Редактор скриптов"_s);
    UlxEdit = Make<scriptedit::TUlxEditor>(u"UlxEdit");
    lbMessages = Make<QListWidget>(u"lbMessages");
    m_problems = scriptedit::TCompileProblems(UlxEdit);
    UlxEdit->SetResWords(ReservedWords());
    QFont font(u"Courier New"_s, 10);
    UlxEdit->setFont(font);
    lbMessages->setFont(font);
    lbMessages->hide();

    const QList<QAction*> actions{
        MakeAction(this, {u"tbSave", u"Сохранить в файл", u"document-save-as"},
                   [this] { SaveToFile(); }),
        MakeAction(this, {u"tbOpen", u"Загрузить из файла", u"document-open"},
                   [this] { LoadFromFile(); }),
        Separator,
        MakeAction(this, {u"tbOk", u"Сохранить (Ctrl+S)", u"dialog-ok-apply"},
                   [this] { Accept(); }),
        MakeAction(this, {u"tbCancel", u"Отменить", u"dialog-cancel"}, [this] { reject(); }),
        Separator,
        MakeAction(this, {u"tbCompile", u"Компилировать (Ctrl + F9)", u"run-build"},
                   [this] { Compile(); }),
        MakeAction(this, {u"tbHelp", u"Доступные функции", u"help-contents"},
                   [this] { ShowHelp(); }),
        MakeAction(this, {u"tbInsertCols", u"АвтоФормула", u"insert-table"},
                   [this] { InsertColumns(); }),
        MakeAction(this, {u"tbNaming", u"Вставить разыменовку", u"insert-link"},
                   [this] { InsertDereference(); }),
    };
    QToolBar* bar = MakeToolBar(u"tbMain", actions);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Button(u"tbInsertCols")->setVisible(m_options.insertColumns);
    Button(u"tbNaming")->setVisible(bool(m_options.dereference));

    Column{bar, LayoutItem(UlxEdit).Grow(4), LayoutItem(lbMessages).Grow(1)}.Tight().AttachTo(this);
    resize(728, 571);

    Connect(lbMessages, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int row = lbMessages->row(item);
        if (row >= 0 && row < m_problems.Count())
            m_problems[row].Locate();
    });
    UlxEdit->OnKeyDown = [this](QKeyEvent& event) {
        if (KeyDown(event))
            event.accept();
    };
    UlxEdit->OnDropDownList = [this](scriptedit::TCustomEditor&, TSafeStringList& list) {
        QStringList items;
        FillCompletion(items);
        list.Clear();
        for (const QString& item : items)
            list.Add(item);
    };
    UlxEdit->OnCloseUpList = scriptedit::InsertPromptName;
    UlxEdit->OnCheckHintText = [this](scriptedit::TCustomEditor&) { return ParameterHint(); };
    UlxEdit->OnCheckLineHint = [](scriptedit::TCustomEditor&, QString& hint) {
        hint.clear();
        return true;
    };

    auto* saver = new TFormSaver(this, u"Software\\tovena\\Tessara\\ZorEdit\\ScriptEdit"_s);
    saver->OnSave = [this](TStream& stream) { stream.Write<qint32>(UlxEdit->font().pointSize()); };
    saver->OnLoad = [this](TStream& stream) {
        const int size = stream.Read<qint32>();
        if (size >= 6 && size <= 72) {
            QFont font = UlxEdit->font();
            font.setPointSize(size);
            UlxEdit->setFont(font);
            lbMessages->setFont(font);
        }
    };
    saver->Load();
}

TFScriptEditForm::~TFScriptEditForm() = default;

QAction* TFScriptEditForm::Button(QStringView name) const {
    return findChild<QAction*>(name.toString());
}

void TFScriptEditForm::Bind(const Ref<ITableInfoX>& columns, int kind) {
    m_kind = ScriptKindForColumn(kind, columns.Get());
    m_columns = columns;
    m_funcInfo->SetKind(m_kind);
    m_funcInfo->SetColumns(columns);
}

void TFScriptEditForm::Prepare(ulx::TQuickCPU& compiler) const {
    compiler.OnRegisterFunctions = [predefine = m_predefine](ulx::TLibrary& library) {
        predefine->Predefine(library);
    };
}

bool TFScriptEditForm::EditScript(const QString& caption, const Ref<ITableInfoX>& columns, int kind,
                                  QString& script) {
    Bind(columns, kind);
    m_eventMode = false;
    if (!Run(caption, script.trimmed().isEmpty() ? ulx::BuildUlxCode() : script))
        return false;
    script = UlxEdit->Text();
    return true;
}

bool TFScriptEditForm::EditEventScript(const QString& caption, QString& script,
                                       const QString& errorText, bool connectionFailed) {
    if (connectionFailed)
        ShowWarning(u"Ошибка подключения к удаленному реестру.\r\n"_s + errorText +
                    u"Компиляция скриптов невозможна."_s);
    Bind(nullptr, 0);
    m_eventMode = true;
    Button(u"tbCompile")->setEnabled(false);
    const auto restore = qScopeGuard([this] {
        m_eventMode = false;
        Button(u"tbCompile")->setEnabled(true);
    });
    if (!Run(caption, script))
        return false;
    script = UlxEdit->Text();
    return true;
}

bool TFScriptEditForm::Run(const QString& caption, const QString& text) {
    setWindowTitle(caption);
    UlxEdit->SetText(ToCrLf(text));
    UlxEdit->SetCaretXY(0, 0);
    UlxEdit->ClearUndo();
    ClearMessages();
    Button(u"tbInsertCols")->setEnabled(!m_eventMode);
    UlxEdit->setFocus();
    return exec() == QDialog::Accepted;
}

QString TFScriptEditForm::CheckScript(const Ref<ITableInfoX>& columns, const QString& script,
                                      int kind) {
    Bind(columns, kind);
    UlxEdit->SetText(ToCrLf(script));
    QString messages;
    CompileForMessages(messages, ulx::cmdWarning);
    return messages;
}

bool TFScriptEditForm::CompileText(bool showError) {
    ClearMessages();
    ulx::TQuickCPU compiler;
    Prepare(compiler);
    compiler.OnCompileMessage = [this](ulx::TCompileMessageKind kind, const QString& text,
                                       const ulx::TLexeme& lexeme) {
        m_problems.AddProblem(kind, text, lexeme);
    };
    compiler.OnError = [](const QString&, const ulx::TLexeme&) {};
    bool compiled = false;
    try {
        compiled = compiler.Compile(UlxEdit->Text());
    } catch (const std::exception&) {
        compiled = false;
    }
    ShowMessages();
    if (!compiled && showError)
        for (int index = 0; index < m_problems.Count(); ++index)
            if (m_problems[index].Kind() == ulx::cmdError) {
                m_problems[index].Locate();
                ShowError(m_problems[index].Message());
                break;
            }
    return compiled;
}

void TFScriptEditForm::Compile() {
    if (!Button(u"tbCompile")->isEnabled() || !CompileText(true))
        return;
    // A script that compiles says so, below whatever hints it got.
    lbMessages->addItem(u"Компиляция прошла успешно"_s);
    lbMessages->show();
}

int TFScriptEditForm::CompileForMessages(QString& text, int highest) {
    CompileText(false);
    QStringList lines;
    const int worst = m_problems.FillStrings(lines, static_cast<quint8>(highest));
    text = lines.join(LineBreak);
    return worst;
}

void TFScriptEditForm::ClearMessages() {
    m_problems.Clear();
    lbMessages->clear();
    lbMessages->hide();
}

void TFScriptEditForm::ShowMessages() {
    lbMessages->clear();
    QStringList lines;
    m_problems.FillStrings(lines, ulx::cmdHint);
    lbMessages->addItems(lines);
    lbMessages->setVisible(!lines.isEmpty());
}

void TFScriptEditForm::Accept() {
    if (!m_eventMode && m_options.acceptAfterError) {
        CompileText(true);
        accept();
        return;
    }
    if (!m_eventMode) {
        QString messages;
        const int worst = CompileForMessages(messages, ulx::cmdWarning);
        if (worst == ulx::cmdError &&
            RussMessageDlg(u"Скрипт содержит ошибку. Уверены, что хотите продолжить?\r\n\r\n"_s +
                               messages,
                           MsgType::Error, Button::Yes | Button::No) == Button::No)
            return;
        if (worst == ulx::cmdWarning &&
            RussMessageDlg(
                u"Скрипт содержит предупреждения. Уверены, что хотите продолжить?\r\n\r\n"_s +
                    messages,
                MsgType::Warning, Button::Yes | Button::No) == Button::No)
            return;
    }
    accept();
}

bool TFScriptEditForm::KeyDown(QKeyEvent& event) {
    // Escape first closes an open list or hint; then it cancels, as in the other dialogs.
    if (event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier &&
        !UlxEdit->DropDownShown() && UlxEdit->HintKind() == 0) {
        reject();
        return true;
    }
    if (!(event.modifiers() & Qt::ControlModifier))
        return false;
    const int key = LatinKeyOf(event.key()) ? LatinKeyOf(event.key()) : event.key();
    if (key == Qt::Key_S) {
        Accept();
        return true;
    }
    if (key == Qt::Key_F9) {
        Compile();
        return true;
    }
    if (key == Qt::Key_Equal) {
        UlxEdit->InsertText(u":="_s, false);
        return true;
    }
    return false;
}

void TFScriptEditForm::SaveToFile() {
    TFileDialog dialog{u"Сохранить программу"_s, ProgramFilter, u"ulx"_s, m_fileName};
    const QString name = dialog.Save();
    if (name.isEmpty())
        return;
    SaveFile(name, ToWin1251(UlxEdit->Text()));
    m_fileName = name;
}

void TFScriptEditForm::LoadFromFile() {
    TFileDialog dialog{u"Открыть программу"_s, ProgramFilter, u"ulx"_s, m_fileName};
    const QString name = dialog.Open();
    if (name.isEmpty())
        return;
    UlxEdit->SetText(ToCrLf(FromWin1251(ReadFile(name))));
    m_fileName = name;
}

void TFScriptEditForm::ShowHelp() {
    QDialog& output = Output();
    m_outputText->clear();
    ulx::TQuickCPU compiler;
    Prepare(compiler);
    const QStringList lines = ulx::HelpLines(compiler.GenerateHelp(UlxEdit->Text()));
    m_outputText->setPlainText(lines.join(u'\n'));
    output.exec();
}

QDialog& TFScriptEditForm::Output() {
    if (m_output)
        return *m_output;
    try {
        auto* output = new QDialog(this);
        output->setObjectName(u"FOutput"_s);
        output->setWindowTitle(u"Доступные функции"_s);
        output->resize(640, 420);
        m_outputText = Make<QPlainTextEdit>(u"mmText");
        m_outputText->setReadOnly(true);
        Column{m_outputText, CloseButton{}}.AttachTo(output);
        m_output = output;
    } catch (const std::exception&) {
        throw Exception(u"Внешний объект OutPut недоступен !"_s);
    }
    return *m_output;
}

void TFScriptEditForm::InsertColumns() {
    if (!m_picker)
        m_picker = std::make_unique<TColumnPicker>();
    Ref<ITableInfoX> columns = m_columns;
    if (!columns) {
        try {
            columns = CreateObject<ITableInfoX>(CLSID_TableInfo);
        } catch (const std::exception&) {
            throw Exception(
                u"Не могу получить вспомогательный объект.\r\nЗарегистрируйте Tessara.ocx."_s);
        }
    }
    m_picker->SetTypeFilter(u"0"_s);
    const std::vector<Ref<IColumnInfoX>> chosen = m_picker->SelectColumns(columns);
    QString text;
    const QString indent(UlxEdit->CaretX(), u' ');
    for (const Ref<IColumnInfoX>& column : chosen) {
        text += column->Name() + ValueTypeSuffix(column->ValueType());
        if (chosen.size() > 1)
            text += LineBreak.toString() + indent;
    }
    if (!text.isEmpty())
        UlxEdit->InsertText(text, false);
}

void TFScriptEditForm::InsertDereference() {
    if (!m_options.dereference)
        return;
    const QString text = m_options.dereference();
    if (!text.isEmpty())
        UlxEdit->InsertText(text, false);
}

void TFScriptEditForm::FillCompletion(QStringList& items) {
    const QChar last = LastCharBeforeCaret(*UlxEdit);
    ulx::TQuickCPU compiler;
    Prepare(compiler);
    const ulx::TCaretContext context = compiler.Inspect(UlxEdit->GetTextBeforeCaret());
    if (last == u':') {
        items = context.TypeNames();
        return;
    }
    items = context.Completions();
    if (context.AtMember())
        return;
    if (m_columns)
        for (const Ref<IColumnInfoX>& column : m_columns->Items()) {
            const QString name = column->Name();
            if (!name.trimmed().isEmpty() && !name.contains(u' '))
                items << name;
        }
    if (!last.isNull() && !last.isSpace())
        items << context.ModuleNames();
    // A column is also one of the compiler's names: the list offers it once.
    items.removeDuplicates();
}

QString TFScriptEditForm::ParameterHint() {
    if (LastCharBeforeCaret(*UlxEdit) != u'(')
        return {};
    ulx::TQuickCPU compiler;
    Prepare(compiler);
    return compiler.Inspect(UlxEdit->GetTextBeforeCaret()).ParameterHint();
}

} // namespace tessara::columnedit
