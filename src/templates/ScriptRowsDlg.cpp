#include "templates/ScriptRowsDlg.h"

#include "framework/adapters/ObjectAdapter.h"
#include "platform/core/Text.h"
#include "platform/data/NumericFields.h"
#include "platform/data/TextFields.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/DBNavigator.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "templates/ClmCommands.h"

#include <QApplication>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>

namespace tessara::templates {
namespace {

/// The flag of a script that did not compile, in `EnumErrorNotify`.
constexpr int ScriptErrorBit = 0x800;
/// The pictures of the row marker: none, and a script that did not compile.
constexpr int NoMarkPicture = 0;
constexpr int ErrorPicture = 2;

/// The value of "EventScript" among the name=value lines of `ErrorText`.
QString ScriptError(const QString& errorText) {
    const QString key = u"EventScript="_s;
    for (const QString& line : SplitLines(errorText)) {
        if (line.startsWith(key, Qt::CaseInsensitive))
            return line.mid(key.size());
    }
    return {};
}

bool ShiftHeld() {
    return QApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

} // namespace

TScriptRowsDlg::TScriptRowsDlg(QWidget* owner, const QString& name, TTexts texts)
    : QDialog(owner), cgRows(Make<TCoolGrid>(u"cgRows")), m_texts(std::move(texts)),
      m_editor(CreateZorEditor()) {
    setObjectName(name);
    ssRows.setObjectName(u"ssRows"_s);
    ssRows.AddField<TStringField>(u"Param"_s, 255).SetDisplayLabel(m_texts.nameCaption);
    ssRows.AddField<TMemoField>(u"Value"_s).SetDisplayLabel(u"Скрипт"_s);
    ssRows.AddField<TIntegerField>(u"EnumErrorNotify"_s);
    ssRows.AddField<TStringField>(u"ErrorText"_s, 255);
    ssRows.AddField<TAutoIncField>(u"Id"_s);
    ssRows.OnDataChanged = [this] {
        if (!Loading())
            m_modified = true;
    };
    // The script server holds the row's program; it must let it go before the row does.
    ssRows.BeforeDelete = [this] { m_editor->ResetUlxServer(); };

    cgRows->SetDataSet(&ssRows);
    cgRows->SetOptions(DefaultGridOptions | goStretchLast);
    cgRows->ChangeDimensions().recordImages = {QIcon(), QIcon(), Icon(u"dialog-error")};
    cgRows->OnGetImageIndex = [this](QList<int>& images, QString& hint) {
        const bool failed = ssRows.FieldByName(u"EnumErrorNotify"_s).AsInteger() & ScriptErrorBit;
        images << (failed ? ErrorPicture : NoMarkPicture);
        hint = ScriptError(ssRows.FieldByName(u"ErrorText"_s).AsString());
    };
}

TScriptRowsDlg::~TScriptRowsDlg() {
    try {
        m_editor->ResetUlxServer();
    } catch (const std::exception&) {
        // The server may be gone with the program already; nothing is left to release then.
    }
}

TGridColumn& TScriptRowsDlg::AddNameColumn(int width) {
    TGridColumn& column = cgRows->Columns().Add({.fieldName = u"Param"_s, .width = width});
    // A typed name is kept at once, so that the script may follow.
    column.OnSetText = [this](const QString& text) {
        if (!ssRows.IsEditing())
            ssRows.Edit();
        ssRows.FieldByName(u"Param"_s).SetValue(text);
        ssRows.Post();
        m_modified = true;
    };
    return column;
}

TGridColumn& TScriptRowsDlg::AddScriptColumn(int width) {
    TGridColumn& column =
        cgRows->Columns().Add({.fieldName = u"Value"_s, .width = width, .style = ebsEllipsis});
    column.OnGetText = [this] {
        return EscapeToOneLine(ssRows.FieldByName(u"Value"_s).AsString());
    };
    column.OnSetText = [this](const QString& text) {
        RequireName();
        if (!ssRows.IsEditing())
            ssRows.Edit();
        ssRows.FieldByName(u"Value"_s).SetValue(UnescapeOneLine(text));
        m_modified = true;
    };
    column.OnEditButtonClick = [this] { EditScript(); };
    return column;
}

void TScriptRowsDlg::BuildWindow(QWidget* left) {
    auto* navigator = Make<TDBNavigator>(u"nvRows", cgRows);
    navigator->SetVisibleButtons(TNavigateButtons(nbInsert | nbDelete | nbPost | nbCancel));
    auto* tbCompile = Make<QToolButton>(u"tbCompile");
    tbCompile->setIcon(Icon(u"run-build"));
    tbCompile->setToolTip(u"Компилировать скрипты"_s);
    tbCompile->setAutoRaise(true);
    QObject::connect(tbCompile, &QToolButton::clicked, this,
                     [this] { Guard([&] { CompileScripts(); }); });
    navigator->addWidget(tbCompile);
    auto* body = Column{navigator, LayoutItem(cgRows).Grow()}.Tight().ToWidget();
    if (left)
        Column{Row{left, LayoutItem(body).Grow()}.Grow(), OkCancel{}}.AttachTo(this);
    else
        Column{LayoutItem(body).Grow(), OkCancel{}}.AttachTo(this);
}

void TScriptRowsDlg::SetReadOnly(bool readOnly) {
    cgRows->SetReadOnly(readOnly);
}

void TScriptRowsDlg::RequireName() const {
    if (ssRows.FieldByName(u"Param"_s).AsString().trimmed().isEmpty())
        throw Exception(m_texts.missingName);
}

Ref<IDispatch> TScriptRowsDlg::RowsAdapter() {
    return As<IDispatch>(Ref<IUnknown>(GetDataSetAdapter({}, &ssRows)));
}

void TScriptRowsDlg::EditScript() {
    if (ssRows.IsEmpty())
        return;
    RequireName();
    m_editor->EnterEventText(RowsAdapter(), 2, m_texts.editorTitle, m_texts.defaultText,
                             !ShiftHeld());
    PostRow();
    cgRows->Invalidate();
}

bool TScriptRowsDlg::CompileScripts() {
    PostRow();
    bool compiled = false;
    {
        BeginQuiet();
        const auto quiet = qScopeGuard([this] { EndQuiet(); });
        compiled = m_editor->CompileEventsCheck(RowsAdapter());
    }
    cgRows->Invalidate();
    return compiled;
}

QString TScriptRowsDlg::ErrorReport() {
    QString report;
    ssRows.ForEachRecord([&] {
        const QString error = ScriptError(ssRows.FieldByName(u"ErrorText"_s).AsString());
        if (!error.isEmpty())
            report += m_texts.reportLine.arg(ssRows.FieldByName(u"Param"_s).AsString(), error);
    });
    return report;
}

const QString TScriptRowsDlg::StateKey = u"Software\\tovena\\Tessara\\FixedEditor\\Buttons"_s;

void TScriptRowsDlg::LoadRows(int count, const std::function<void(int row)>& fill) {
    ssRows.Close();
    ssRows.Open();
    BeginQuiet();
    const auto quiet = qScopeGuard([this] { EndQuiet(); });
    {
        TUpdateScope update(ssRows);
        for (int row = 0; row < count; ++row) {
            ssRows.Append();
            fill(row);
            ssRows.Post();
        }
    }
    ssRows.First();
    m_modified = false;
}

bool TScriptRowsDlg::ShowModal(const std::function<void()>& store) {
    const auto release = qScopeGuard([this] { m_editor->ResetUlxServer(); });
    if (exec() != QDialog::Accepted)
        return false;
    store();
    return true;
}

QString TScriptRowsDlg::CheckLoaded() {
    CompileScripts();
    m_editor->ResetUlxServer();
    return ErrorReport();
}

void TScriptRowsDlg::PostRow() {
    if (ssRows.Active())
        ssRows.CheckBrowseMode();
}

void TScriptRowsDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    cgRows->setFocus();
}

void TScriptRowsDlg::accept() {
    PostRow();
    m_modified = false;
    QDialog::accept();
}

void TScriptRowsDlg::reject() {
    if (ssRows.IsEditing())
        ssRows.Cancel();
    m_modified = false;
    QDialog::reject();
}

} // namespace tessara::templates
