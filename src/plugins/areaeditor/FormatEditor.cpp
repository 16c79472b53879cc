#include "plugins/areaeditor/FormatEditor.h"

#include "platform/core/StringList.h"
#include "platform/core/Text.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "plugins/areaeditor/NamingDlg.h"
#include "plugins/areaeditor/model/Names.h"
#include "scriptedit/CustomEditor.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

namespace tessara::areaeditor {
namespace {

using scriptedit::TCustomEditor;
using scriptedit::TUlxEditor;

const QStringList PlainWords{u"ASC"_s, u"DESC"_s, u"INT"_s, u"ALL"_s};

/// The caret follows "{" with nothing but blanks and tabs between.
bool AfterBrace(const TCustomEditor& editor) {
    const int line = editor.CaretY();
    const int column = editor.CaretX();
    for (int y = line; y >= 0 && y < editor.Lines().Count(); --y) {
        const QString text = editor.Lines()[y];
        for (int x = (y == line ? std::min<int>(column, int(text.size())) : int(text.size())) - 1;
             x >= 0; --x) {
            if (text[x] == u' ' || text[x] == u'\t')
                continue;
            return text[x] == u'{';
        }
    }
    return false;
}

QToolBar* OkCancelBar(QDialog* dialog) {
    auto* bar = Make<QToolBar>(u"tbMain");
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addAction(MakeAction(dialog, {.name = u"tbOK", .text = u"OK", .icon = u"dialog-ok"},
                              [dialog] { dialog->accept(); }));
    bar->addAction(MakeAction(dialog,
                              {.name = u"tbCancel", .text = u"Отмена", .icon = u"dialog-cancel"},
                              [dialog] { dialog->reject(); }));
    return bar;
}

} // namespace

const std::vector<std::pair<QString, QString>>& CompletionTemplates() {
    static const std::vector<std::pair<QString, QString>> table{
        {u"ТРИМ|Строка (Обрезка пробелов)"_s, u"ТРИМ|"_s},
        {u"СКЛЕЙ|Строка|Разделитель|Строка (Слкейка строк)"_s, u"СКЛЕЙ|||"_s},
        {u"Улх|Имя функции [Параметры] (Вызов Улх-функции)"_s, u"Улх|"_s},
        {u"@|Значение|Разыменовка (Разыменовать)"_s, u"@||"_s},
        {u"@ТРИМ|Значение|Разыменовка (Разыменовать и обрезать)"_s, u"@ТРИМ||"_s},
        {u"ТРИМЛ|Строка (Обрезка пробелов слева)"_s, u"ТРИМЛ|"_s},
        {u"ТРИМП|Строка (Обрезка пробелов справа)"_s, u"ТРИМП|"_s},
        {u"ЗАГЛАВНЫЕ|Строка (Строку в верхний регистр)"_s, u"ЗАГЛАВНЫЕ|"_s},
        {u"СТРОЧНЫЕ|Строка (Строку в нижний регистр)"_s, u"СТРОЧНЫЕ|"_s},
        {u"ПРЕДЛ|Строка (Заглавные в предложениях)"_s, u"ПРЕДЛ|"_s},
        {u"$|Строка|Целое|Целое (Выделение подстроки)"_s, u"$|||"_s},
        {u"ФКСУММА|Число|Формат (Форматирование по ключам)"_s, u"ФКСУММА||"_s},
        {u"ФСУМ|Число|Маска (Форматирование по маске)"_s, u"ФСУМ||"_s},
        {u"БСУМ|Число[|Разд. рублей[|Разд. копеек]] (Банковский формат)"_s, u"БСУМ|"_s},
        {u"СТРСУМ|Число[|\"ВСЕ\"] (Сумма строкой)"_s, u"СТРСУМ|"_s},
        {u"ФОРМАТИНН|Число (Формирует ИНН)"_s, u"ФОРМАТИНН|"_s},
        {u"ФОРМАТКПП|Строка (Формирует КПП)"_s, u"ФОРМАТКПП|"_s},
        {u"РАЗБИТЬ|Деталь|Поля|Часть|Разд.Групп|Разд.Классов|[Параметры]"_s, u"РАЗБИТЬ||||||"_s},
        {u"РАЗБИТЬ2|Деталь|Поля|Часть|Разд.Групп|Разд.Классов|[Параметры]"_s, u"РАЗБИТЬ2||||||"_s},
    };
    return table;
}

TfrmFormatEditor::TfrmFormatEditor(const QString& text, const QString& title,
                                   TFormatContext context, QWidget* parent)
    : QDialog(parent), m_context(std::move(context)), m_titleStart(title),
      aeMain(Make<TUlxEditor>(u"aeMain")), sbBottom(Make<QStatusBar>(u"sbBottom")),
      PopupMenu1(Make<QMenu>(u"PopupMenu1", this)),
      MacroPopUp(Make<QMenu>(u"MacroPopUp", u"Макроподстановки"_s, this)),
      StandartPopUp(Make<QMenu>(u"StandartPopUp", u"Стандартные функции"_s, this)),
      EditingPopUp(Make<QAction>(u"EditingPopUp", u"Редактировать"_s, this)) {
    setObjectName(u"frmFormatEditor"_s);
    setWindowTitle(title);
    setMinimumSize(100, 75);
    setSizeGripEnabled(true);
    QToolBar* bar = OkCancelBar(this);
    bar->addAction(MakeAction(this,
                              {.name = u"tbDeref",
                               .text = u"Разым.",
                               .icon = u"insert-link",
                               .hint = u"Вставить разыменовку"},
                              [this] { InsertDereference(); }));

    aeMain->SetOptions({});
    aeMain->SetGutterWidth(10);
    aeMain->SetText(text);
    aeMain->SetPopupMenu(PopupMenu1);
    aeMain->OnChangePosition = [this] { ShowPosition(); };
    // Escape first closes an open list or hint; then it cancels, as in the other dialogs.
    aeMain->OnKeyDown = [this](QKeyEvent& event) {
        if (event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier &&
            !aeMain->DropDownShown() && aeMain->HintKind() == 0) {
            event.accept();
            reject();
        }
    };
    aeMain->OnDropDownList = [this](TCustomEditor& editor, TSafeStringList& items) {
        if (AfterBrace(editor)) {
            for (const QString& macro : m_context.Macros)
                items.Add(macro);
            for (const auto& [shown, inserted] : CompletionTemplates())
                items.Add(shown);
        } else {
            for (const QString& word : PlainWords)
                items.Add(word);
        }
    };
    aeMain->OnCloseUpList = [this](TCustomEditor&, TSafeStringList& items, int index) {
        if (index < 0 || index >= items.Count())
            return true;
        const QString chosen = items[index];
        for (const auto& [shown, inserted] : CompletionTemplates()) {
            if (shown == chosen) {
                const qsizetype at = CaretOffset();
                Insert(inserted);
                const qsizetype bar = at + inserted.indexOf(u'|') + 1;
                aeMain->SelectRange(int(bar), int(bar));
                return true;
            }
        }
        Insert(chosen);
        return true;
    };

    for (const QString& macro : m_context.Macros) {
        MacroPopUp->addAction(macro, this,
                              [this, macro] { Guard([&] { Insert(u'{' + macro + u'}'); }); });
    }
    MacroPopUp->setEnabled(!m_context.Macros.isEmpty());
    if (m_context.Functions) {
        for (const QString& name : m_context.Functions->NameList(true, false)) {
            StandartPopUp->addAction(name.isEmpty() ? u"{|||}"_s : name, this,
                                     [this, name] { Guard([&] { InsertFunction(name); }); });
        }
    }
    PopupMenu1->addMenu(MacroPopUp);
    PopupMenu1->addMenu(StandartPopUp);
    PopupMenu1->addAction(EditingPopUp);
    Connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PrepareMenu(); });
    Connect(EditingPopUp, &QAction::triggered, this, [this] { EditCall(); });

    sbBottom->addWidget(Make<QLabel>(u"lbPosition"), 1);
    sbBottom->addWidget(Make<QLabel>(u"lbHint"), 3);
    Column{bar, LayoutItem(aeMain).Grow(), sbBottom}.Tight().AttachTo(this);
    ShowPosition();
    resize(620, 360);
}

QString TfrmFormatEditor::Result() const {
    QString text = aeMain->Text();
    if (text.endsWith(u"\r\n"_s))
        text.chop(2);
    return text;
}

qsizetype TfrmFormatEditor::CaretOffset() const {
    qsizetype offset = 0;
    for (int line = 0; line < aeMain->CaretY() && line < aeMain->Lines().Count(); ++line)
        offset += aeMain->Lines()[line].size() + 2;
    return offset + aeMain->CaretX();
}

void TfrmFormatEditor::ShowPosition() {
    if (auto* label = sbBottom->findChild<QLabel*>(u"lbPosition"_s))
        label->setText(QString::number(aeMain->CaretX() + 1) + u" : "_s +
                       QString::number(aeMain->CaretY() + 1));
}

void TfrmFormatEditor::Insert(const QString& text) {
    aeMain->InsertText(text, false);
}

void TfrmFormatEditor::PrepareMenu() {
    EditingPopUp->setEnabled(false);
    EditingPopUp->setText(u"Редактировать"_s);
    m_call.reset();
    if (aeMain->GetCaretLineText().isEmpty() || !m_context.Functions)
        return;
    m_call = EditableCallAt(aeMain->Text(), CaretOffset(), m_context.Macros, *m_context.Functions);
    if (!m_call)
        return;
    EditingPopUp->setText((m_call->Kind == TCallKind::Macro ? u"Редактировать макроподстановку "_s
                                                            : u"Редактировать функцию "_s) +
                          u'{' + m_call->Name + u'}');
    EditingPopUp->setEnabled(true);
}

void TfrmFormatEditor::EditCall() {
    if (!m_call)
        return;
    const TFormatCall call = *m_call;
    if (call.Kind == TCallKind::Function) {
        const std::optional<QString> built =
            RunFunction ? RunFunction(call.Name, &call.Args) : std::nullopt;
        if (!built)
            return;
        aeMain->SelectRange(int(call.Start), int(call.End));
        aeMain->InsertText(*built, false);
        return;
    }
    const QString current = m_context.ReadMacro ? m_context.ReadMacro(call.Name) : QString();
    const QString title =
        u"Строка формата области ["_s + m_context.Region + u'.' + call.Name + u']';
    const std::optional<QString> text = RunNested ? RunNested(current, title) : std::nullopt;
    if (text && m_context.WriteMacro)
        m_context.WriteMacro(call.Name, *text);
}

void TfrmFormatEditor::InsertFunction(const QString& name) {
    const std::optional<QString> built = RunFunction ? RunFunction(name, nullptr) : std::nullopt;
    if (built)
        Insert(*built);
}

void TfrmFormatEditor::InsertDereference() {
    if (!m_context.Dereference)
        return;
    const QString chosen = TNamingDlg::Choose(m_context.Dereference, false);
    if (!chosen.isEmpty())
        Insert(chosen);
}

TfrmFunctionEditor::TfrmFunctionEditor(const TFunctionDescription& function,
                                       const QStringList* args, const QString& titlePrefix,
                                       TFormatContext context, QWidget* parent)
    : QDialog(parent), m_function(function), m_context(std::move(context)),
      oiFunctionParams(Make<TObjectInspector>(u"oiFunctionParams")) {
    setObjectName(u"frmFunctionEditor"_s);
    setWindowTitle(titlePrefix + u'[' + function.Name + u']');
    setSizeGripEnabled(true);
    auto* LabelFunctionName = Make<QLabel>(u"LabelFunctionName", u"Функция "_s + function.Name);
    auto* mFunctionDescription = Make<QPlainTextEdit>(u"mFunctionDescription");
    mFunctionDescription->setReadOnly(true);
    mFunctionDescription->setPlainText(function.Description);
    oiFunctionParams->SetShowDisabled(true);

    const int declared = int(function.Params.size());
    const int count = std::max<int>(declared, args ? int(args->size()) : 0);
    for (int i = 0; i < count; ++i) {
        const QString value = args && i < args->size() ? (*args)[i] : QString();
        if (i < declared) {
            const bool adds = function.Variable && i == declared - 1;
            AddRow(function.Params[size_t(i)].Name, value, adds ? 3 : -1, true);
        } else {
            AddRow(function.Params.empty() ? QString() : function.Params.back().Name, value, 4,
                   function.Variable);
        }
    }
    oiFunctionParams->OnHint = [this](TProperty& row, QString& hint) { hint = RowHint(row); };
    oiFunctionParams->OnEditButtonClick = [this](TProperty& row) {
        const QString title = windowTitle().chopped(1) + u'.' + row.Name() + u']';
        const std::optional<QString> text =
            RunNested ? RunNested(row.Value(), title) : std::nullopt;
        if (text)
            row.EnterValue(*text);
    };
    oiFunctionParams->viewport()->installEventFilter(this);
    oiFunctionParams->installEventFilter(this);

    auto* splitter = Make<QSplitter>(u"Splitter1", Qt::Vertical);
    Split(splitter, {Column{LabelFunctionName, mFunctionDescription}.ToWidget(),
                     LayoutItem(oiFunctionParams).Grow()});
    Column{OkCancelBar(this), LayoutItem(splitter).Grow()}.Tight().AttachTo(this);
    resize(520, 420);
}

TProperty& TfrmFunctionEditor::AddRow(const QString& name, const QString& value, int image,
                                      bool editable) {
    TProperty& row = oiFunctionParams->Add({.name = name,
                                            .tab = name,
                                            .style = editable ? ebsEllipsis : TEditorButtonStyles{},
                                            .readOnly = !editable,
                                            .tag = image});
    row.SetValue(value);
    if (image == 3)
        row.SetNameIcon(Icon(u"list-add"));
    else if (image == 4)
        row.SetNameIcon(Icon(u"list-remove"));
    if (!editable) {
        row.SetNameColor(Qt::gray);
        row.SetValueColor(Qt::gray);
    }
    return row;
}

QString TfrmFunctionEditor::Call() const {
    QStringList values;
    for (const TProperty* row : oiFunctionParams->Properties())
        values << row->Value();
    return BuildCall(m_function.Name, values);
}

void TfrmFunctionEditor::RowClicked(TProperty& row, int x) {
    if (x >= 13)
        return;
    if (row.Tag() == 3) {
        const QString name = m_function.Params.back().Name;
        TProperty& added = AddRow(name, {}, 4, true);
        oiFunctionParams->SetCurrent(added);
    } else if (row.Tag() == 4 && m_function.Variable) {
        QList<TProperty*> rows = oiFunctionParams->Properties();
        QList<std::tuple<QString, QString, int, bool>> kept;
        for (TProperty* other : rows) {
            if (other != &row)
                kept.append({other->Name(), other->Value(), other->Tag(), !other->ReadOnly()});
        }
        oiFunctionParams->Clear();
        for (const auto& [name, value, image, editable] : kept)
            AddRow(name, value, image, editable);
    }
}

QString TfrmFunctionEditor::RowHint(const TProperty& row) const {
    if (row.Tag() == 4)
        return m_function.Params.empty() ? QString() : m_function.Params.back().Description;
    for (const TParamDescription& param : m_function.Params) {
        if (SameLatinText(param.Name, row.Name()))
            return param.Description;
    }
    return {};
}

bool TfrmFunctionEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == oiFunctionParams && event->type() == QEvent::Resize)
        oiFunctionParams->SetSplitPosition(qRound(oiFunctionParams->width() / 3.0));
    if (watched == oiFunctionParams->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        for (TProperty* row : oiFunctionParams->Properties()) {
            const QRect value = oiFunctionParams->ValueRect(*row);
            if (!value.isEmpty() && at.y() >= value.top() && at.y() <= value.bottom()) {
                Guard([&] { RowClicked(*row, at.x()); });
                break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<QString> EditFormatString(const QString& text, const QString& title,
                                        const TFormatContext& context) {
    TModal<TfrmFormatEditor> editor(text, title, context);
    TfrmFormatEditor* dialog = editor.Get();
    const auto nested = [context](const QString& value, const QString& nestedTitle) {
        return EditFormatString(value, nestedTitle, context);
    };
    dialog->RunNested = nested;
    dialog->RunFunction = [context, nested](const QString& name,
                                            const QStringList* args) -> std::optional<QString> {
        const TFunctionDescription* function = context.Functions->Find(name);
        if (!function)
            return std::nullopt;
        TModal<TfrmFunctionEditor> editor(*function, args, u"Функция "_s, context);
        editor->RunNested = nested;
        if (!editor.Execute())
            return std::nullopt;
        return editor->Call();
    };
    if (!editor.Execute())
        return std::nullopt;
    return dialog->Result();
}

} // namespace tessara::areaeditor
