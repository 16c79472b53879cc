#include "columnedit/ColumnDialogs.h"

#include "columnedit/model/MultiSearch.h"
#include "platform/core/Text.h"
#include "platform/data/TextFields.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/DBNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>

namespace tessara::columnedit {

TParamsDlg::TParamsDlg(QWidget* parent)
    : QDialog(parent), cgVariables(Make<TCoolGrid>(u"cgVariables")) {
    setObjectName(u"ParamsDlg"_s);
    setWindowTitle(u"Параметры колонки"_s);
    ssVariables.AddField<TStringField>(u"Param"_s, 255).SetDisplayLabel(u"Параметр"_s);
    ssVariables.AddField<TStringField>(u"Value"_s, 1024).SetDisplayLabel(u"Ограничение"_s);
    ssVariables.OnNewRecord = [this] {
        if (!m_loading)
            ssVariables.FieldByName(u"Param"_s).SetValue(u"Параметр%1"_s.arg(++m_counter));
    };
    ssVariables.BeforePost = [this] {
        TField& name = ssVariables.FieldByName(u"Param"_s);
        if (name.AsString().trimmed().isEmpty())
            throw Exception(u"Не задано имя параметра"_s);
        if (!IsUniqueValue({&name}))
            throw Exception(u"Имя параметра должно быть уникальным"_s);
    };
    cgVariables->SetDataSet(&ssVariables);
    TGridColumn& param =
        cgVariables->Columns().Add({.fieldName = u"Param"_s, .width = 200, .sortable = true});
    param.OnSetText = [this](const QString& text) {
        if (text.trimmed().isEmpty() || text.startsWith(u'@') || text.startsWith(u'_'))
            throw Exception(u"Недопустимое имя параметра"_s);
        if (!ssVariables.IsEditing())
            ssVariables.Edit();
        ssVariables.FieldByName(u"Param"_s).SetValue(text);
        ssVariables.Post();
    };
    TGridColumn& value = cgVariables->Columns().Add({.fieldName = u"Value"_s,
                                                     .caption = u"Значение"_s,
                                                     .width = 300,
                                                     .style = ebsEllipsis,
                                                     .sortable = true});
    value.OnEditButtonClick = [this] {
        TField& field = ssVariables.FieldByName(u"Value"_s);
        const std::optional<QString> text = EnterText(
            u"Значение параметра \"%1\""_s.arg(ssVariables.FieldByName(u"Param"_s).AsString()),
            field.AsString());
        if (!text)
            return;
        if (!ssVariables.IsEditing())
            ssVariables.Edit();
        field.SetValue(*text);
        ssVariables.Post();
    };
    cgVariables->OnSortByColumns = [this](const QString& fields) {
        ssVariables.SetIndexFieldNames(fields);
    };
    auto* navigator = Make<TDBNavigator>(u"nvVariables", cgVariables);
    Column{navigator, LayoutItem(cgVariables).Grow(), OkCancel{}}.AttachTo(this);
    resize(560, 380);
    (new TFormSaver(this, u"Software\\tovena\\Tessara\\ZorEdit\\ParamsEditor"_s))->Load();
}

bool TParamsDlg::Execute(const Ref<IVariables>& values) {
    ssVariables.Close();
    ssVariables.Open();
    m_counter = 0;
    m_loading = true;
    const auto loaded = qScopeGuard([this] { m_loading = false; });
    for (int index = 0; index < values->Count(); ++index) {
        ssVariables.Append();
        ssVariables.FieldByName(u"Param"_s).SetValue(values->NameAt(index));
        ssVariables.FieldByName(u"Value"_s).SetValue(values->ValueAt(index).ToString());
        ssVariables.Post();
    }
    ssVariables.First();
    m_loading = false;
    const bool accepted = exec() == QDialog::Accepted;
    if (ssVariables.IsEditing())
        Guard([this] { ssVariables.Post(); });
    values->Clear();
    ssVariables.ForEachRecord([&] {
        values->SetValue(ssVariables.FieldByName(u"Param"_s).AsString(),
                         ssVariables.FieldByName(u"Value"_s).AsString());
    });
    return accepted;
}

TDivideDlg::TDivideDlg(QWidget* parent)
    : QDialog(parent), btnDivide(Make<QComboBox>(u"btnDivide")),
      btnRound(Make<QComboBox>(u"btnRound")), chkRound(Make<QCheckBox>(u"chkRound")),
      btnTest(Make<QLineEdit>(u"btnTest")), sbResult(Make<QStatusBar>(u"sbResult")) {
    setObjectName(u"DivideDlg"_s);
    setWindowTitle(u"Параметры деления"_s);
    for (qint64 value = 1; value <= 1000000000; value *= 10)
        btnDivide->addItem(QString::number(value));
    btnTest->setInputMask(u"999999999;_"_s);
    btnTest->setText(u"123456789"_s);
    chkRound->setText(u"Округлять"_s);
    sbResult->setSizeGripEnabled(false);
    Column{Form{{u"&Делить на:"_s, btnDivide},
                {u"&Округлять до знака:"_s, Row{btnRound, chkRound}},
                {u"&Тест:"_s, btnTest}},
           sbResult, OkCancel{}}
        .AttachTo(this);
    Connect(btnDivide, &QComboBox::currentIndexChanged, this, [this](int) {
        if (m_filling)
            return;
        m_state.shownDivisor = btnDivide->currentText().toLongLong();
        FillRounding();
        UpdateTest();
    });
    Connect(btnRound, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_filling || index < 0)
            return;
        m_state.rounding = index;
        UpdateTest();
    });
    Connect(chkRound, &QCheckBox::toggled, this, [this](bool on) {
        m_state.roundWhole = on;
        UpdateTest();
    });
    Connect(btnTest, &QLineEdit::textChanged, this, [this](const QString&) { UpdateTest(); });
    (new TFormSaver(this, u"Software\\tovena\\Tessara\\ZorEdit\\DivDlg"_s, foPlacement))->Load();
}

void TDivideDlg::FillRounding() {
    m_filling = true;
    const auto done = qScopeGuard([this] { m_filling = false; });
    btnRound->clear();
    for (int digit = 0; digit < DecimalDigits(m_state.shownDivisor); ++digit)
        btnRound->addItem(QString::number(digit));
    if (m_state.rounding >= btnRound->count())
        m_state.rounding = 0;
    btnRound->setCurrentIndex(m_state.rounding);
    chkRound->setVisible(m_state.shownDivisor == 1);
    chkRound->setChecked(m_state.roundWhole);
}

void TDivideDlg::UpdateTest() {
    sbResult->clearMessage();
    bool ok = false;
    const qint64 test = btnTest->text().trimmed().toLongLong(&ok);
    if (ok)
        sbResult->showMessage(DivideTest(m_state, test));
}

QString TDivideDlg::ResultText() const {
    return sbResult->currentMessage();
}

bool TDivideDlg::Execute(int& divisor, int& skipPoint) {
    m_state = DivideStateOf(divisor, skipPoint);
    m_filling = true;
    btnDivide->setCurrentText(QString::number(m_state.shownDivisor));
    m_filling = false;
    FillRounding();
    UpdateTest();
    if (exec() != QDialog::Accepted)
        return false;
    std::tie(divisor, skipPoint) = ColumnDivision(m_state);
    return true;
}

namespace {

class TDereferencePickDlg : public QDialog {
public:
    TDereferencePickDlg(const QStringList& lines, QWidget* parent) : QDialog(parent) {
        setObjectName(u"DereferencePickDlg"_s);
        setWindowTitle(u"Разыменовки"_s);
        lbDereferences->addItems(lines);
        lbDereferences->setCurrentRow(0);
        Column{lbDereferences, OkCancel{}}.AttachTo(this);
        setMinimumWidth(420);
        Connect(lbDereferences, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
        if (auto* ok = findChild<QPushButton*>(u"btOk"_s))
            ok->setEnabled(!lines.isEmpty());
    }
    QString Chosen() const {
        const QListWidgetItem* item = lbDereferences->currentItem();
        return item ? item->text() : QString();
    }

private:
    QListWidget* lbDereferences = Make<QListWidget>(u"lbDereferences");
};

} // namespace

QString ChooseDereference(const QStringList& lines) {
    TModal<TDereferencePickDlg> dialog(lines);
    return dialog.Execute() ? dialog->Chosen() : QString();
}

} // namespace tessara::columnedit
