#include "platform/grid/DBMemo.h"

#include "platform/core/Text.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Guard.h"

#include <QScopedValueRollback>

namespace tessara {

TDBMemo::TDBMemo(QWidget* parent) : QPlainTextEdit(parent) {
    m_link.OnReset = m_link.OnDataChanged = m_link.OnScrolled = [this] { Load(); };
    m_link.OnRecordChanged = [this](TField* field) {
        if (!field || field == Field())
            Load();
    };
    QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            Guard([this] { Store(); });
    });
    Load();
}

void TDBMemo::SetDataSource(TDataSource* source) {
    m_link.SetDataSource(source);
    Load();
}

void TDBMemo::SetFieldName(const QString& name) {
    m_fieldName = name;
    Load();
}

TField* TDBMemo::Field() const {
    const TDataSet* dataSet = m_link.DataSet();
    return dataSet && dataSet->Active() ? dataSet->FindField(m_fieldName) : nullptr;
}

void TDBMemo::Load() {
    const TField* field = Field();
    const bool hasRecord =
        field && !(field->DataSet()->IsEmpty() && !field->DataSet()->IsEditing());
    const QString text = hasRecord ? ToLf(field->AsString()) : QString();
    setEnabled(hasRecord && field->CanModify());
    if (text == toPlainText())
        return;
    const QScopedValueRollback loading(m_loading, true);
    setPlainText(text);
}

void TDBMemo::Store() {
    TField* field = Field();
    if (!field)
        return;
    TDataSet& dataSet = *field->DataSet();
    if (!dataSet.IsEditing())
        dataSet.Edit();
    field->SetAsString(ToCrLf(toPlainText()));
}

} // namespace tessara
