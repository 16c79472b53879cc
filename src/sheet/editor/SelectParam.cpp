#include "sheet/editor/SelectParam.h"

#include "platform/core/Text.h"
#include "platform/data/TextFields.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "sheet/model/XLSTemplate.h"

#include <QComboBox>
#include <QLayout>
#include <QLineEdit>

#include <algorithm>
#include <set>

namespace tessara::sheet {
namespace {

constexpr int NameLength = 255;
constexpr int FieldRows = 20;
constexpr int ComboWidthInCharacters = 36;

} // namespace

TfSelectParam::TfSelectParam(QWidget* parent)
    : QDialog(parent, Qt::Tool), cbQueries(Make<QComboBox>(u"cbQueries")),
      cbField(Make<QComboBox>(u"cbField")), NamingEdit(Make<QLineEdit>(u"NamingEdit")) {
    setObjectName(u"fSelectParam"_s);
    setWindowTitle(u"Выбор поля"_s);
    DefineTable();
    for (QComboBox* box : {cbQueries, cbField}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * ComboWidthInCharacters);
    }
    cbField->setMaxVisibleItems(FieldRows);
    connect(cbQueries, &QComboBox::currentTextChanged, this,
            [this] { Guard([this] { cbQueriesChange(); }); });
    Column{
        Form{{u"Запрос"_s, cbQueries}, {u"Колонка:"_s, cbField}, {u"Разыменовка:"_s, NamingEdit}},
        OkCancel{},
    }
        .AttachTo(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TfSelectParam::DefineTable() {
    SSParams.setObjectName(u"SSParams"_s);
    SSParams.AddField<TStringField>(u"name"_s, NameLength);
    SSParams.AddField<TStringField>(u"Category"_s, NameLength);
    SSParams.OnFilterRecord = [this](bool& accept) { accept = SSParamsFilterRecord(); };
}

bool TfSelectParam::SSParamsFilterRecord() const {
    return SSParams.FieldByName(u"Category"_s).AsString() == cbQueries->currentText();
}

void TfSelectParam::cbQueriesChange() {
    SSParams.SetFiltered(false);
    SSParams.SetFiltered(true);
    cbField->clear();
    QStringList names;
    for (SSParams.First(); !SSParams.Eof(); SSParams.Next())
        names << SSParams.FieldByName(u"name"_s).AsString();
    std::sort(names.begin(), names.end(), TextLess{});
    cbField->addItems(names);
}

QString TfSelectParam::Execute(const Ref<ITableInfoX>& params, const QString& query,
                               const QString& naming, const QString& field) {
    SSParams.Reopen();
    const QSignalBlocker quiet(cbQueries);
    cbQueries->clear();
    cbField->clear();
    NamingEdit->clear();
    std::set<QString, TextLess> queries;
    for (const Ref<IColumnInfoX>& column : params->Items()) {
        SSParams.AppendRecord({column->Name(), column->Category()});
        if (!column->Category().isEmpty())
            queries.insert(column->Category());
    }
    for (const QString& name : queries)
        cbQueries->addItem(name);
    cbQueries->setEditText(query);
    cbQueriesChange();
    cbField->setEditText(field);
    NamingEdit->setText(naming);
    if (exec() != QDialog::Accepted)
        return {};
    return QueryPlaceholder(cbQueries->currentText(), cbField->currentText(), NamingEdit->text());
}

} // namespace tessara::sheet
