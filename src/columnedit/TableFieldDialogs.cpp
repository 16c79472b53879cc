#include "columnedit/TableFieldDialogs.h"

#include "platform/core/Text.h"
#include "platform/data/Fields.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>

namespace tessara::columnedit {

void SetCheckedItems(QListWidget& list, QStringView names) {
    QSet<QString> wanted;
    for (const QString& name : FromCommaText(names))
        wanted.insert(FoldCase(name));
    for (int row = 0; row < list.count(); ++row) {
        QListWidgetItem* item = list.item(row);
        item->setCheckState(wanted.contains(FoldCase(item->text())) ? Qt::Checked : Qt::Unchecked);
    }
}

QString GetCheckedItems(const QListWidget& list) {
    QStringList items;
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->checkState() == Qt::Checked)
            items << QuotedStr(list.item(row)->text(), u'"');
    return items.join(u',');
}

namespace {

QListWidget* MakeCheckList(QStringView name) {
    auto* list = Make<QListWidget>(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

void FillCheckList(QListWidget& list, const QStringList& fields) {
    list.clear();
    for (const QString& field : fields) {
        auto* item = new QListWidgetItem(field, &list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

bool AnyChecked(const QListWidget& list) {
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->checkState() == Qt::Checked)
            return true;
    return false;
}

} // namespace

TfmKeyFieldDlg::TfmKeyFieldDlg(QWidget* parent)
    : QDialog(parent), clKeyFields(MakeCheckList(u"clKeyFields")),
      clUserFields(MakeCheckList(u"clUserFields")),
      lbNote(Make<QLabel>(u"lbNote",
                          u"Доступ к списку пользовательских полей возможен только в том случае, "
                          u"если назначены ключевые поля."_s)) {
    setObjectName(u"fmKeyFieldDlg"_s);
    setWindowTitle(u"Свойства таблицы"_s);
    lbNote->setWordWrap(true);
    auto* splitter = Make<QSplitter>(u"Splitter1");
    Column{Split{splitter,
                 {Group{u" Ключевое поле"_s, clKeyFields},
                  Group{u" Пользовательские поля"_s, clUserFields}}}
               .Grow(),
           lbNote, OkCancel{}}
        .AttachTo(this);
    Connect(clKeyFields, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { KeyChanged(item); });
    resize(460, 360);
}

void TfmKeyFieldDlg::UpdateUserFields() {
    clUserFields->setEnabled(m_singleKey || AnyChecked(*clKeyFields));
    lbNote->setVisible(!m_singleKey);
}

void TfmKeyFieldDlg::KeyChanged(QListWidgetItem* item) {
    if (m_singleKey && !m_unticking && item->checkState() == Qt::Checked) {
        m_unticking = true;
        for (int row = 0; row < clKeyFields->count(); ++row) {
            if (clKeyFields->item(row) != item)
                clKeyFields->item(row)->setCheckState(Qt::Unchecked);
        }
        m_unticking = false;
    }
    UpdateUserFields();
}

bool TfmKeyFieldDlg::Execute(const QStringList& fields, QString& keys, QString& userFields) {
    FillCheckList(*clKeyFields, fields);
    FillCheckList(*clUserFields, fields);
    const QStringList keyNames = SplitFieldNames(keys);
    SetCheckedItems(*clKeyFields, ToCommaText(m_singleKey ? keyNames.mid(0, 1) : keyNames));
    SetCheckedItems(*clUserFields, userFields);
    UpdateUserFields();
    if (exec() != QDialog::Accepted)
        return false;
    QStringList chosen;
    for (const QString& key : FromCommaText(GetCheckedItems(*clKeyFields)))
        chosen << key;
    keys = chosen.join(u';');
    userFields = GetCheckedItems(*clUserFields);
    return true;
}

void TfmKeyFieldDlg::accept() {
    if (!m_singleKey && AnyChecked(*clUserFields) && !AnyChecked(*clKeyFields)) {
        MessageView(u"Нельзя назначать пользовательские поля, если не выбраны ключевые поля!\r\n"
                    u"Выберите хотя бы одно ключевое поле, или уберите все пользовательские "
                    u"поля."_s,
                    u"Нельзя сохранить без ключевых полей"_s, MsgType::Warning, Button::Ok);
        return;
    }
    QDialog::accept();
}

TfmNewField::TfmNewField(QWidget* parent)
    : QDialog(parent), edFieldName(Make<QLineEdit>(u"edFieldName")),
      cbFieldType(Make<QComboBox>(u"cbFieldType")), beFieldSize(Make<QSpinBox>(u"beFieldSize")),
      btAdd(Make<QPushButton>(u"btAdd", u"Добавить"_s)) {
    setObjectName(u"fmNewField"_s);
    setWindowTitle(u"Добавить поле"_s);
    cbFieldType->addItems(
        {u"Строка"_s, u"Целое"_s, u"Дробное"_s, u"Логическое"_s, u"Текст"_s, u"Данные"_s});
    beFieldSize->setRange(0, 65535);
    auto* cancel = Make<QPushButton>(u"btCancel", u"Отмена"_s);
    btAdd->setDefault(true);
    Connect(btAdd, &QPushButton::clicked, this, [this] { accept(); });
    Connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    Connect(edFieldName, &QLineEdit::textChanged, this,
            [this] { btAdd->setEnabled(!edFieldName->text().trimmed().isEmpty()); });
    Column{Form{{u"&Название:"_s, edFieldName},
                {u"&Тип и размер:"_s, Row{LayoutItem(cbFieldType).Grow(), beFieldSize}}},
           Row{Stretch{}, btAdd, cancel}}
        .AttachTo(this);
    setFixedSize(std::max(360, sizeHint().width()), sizeHint().height());
}

bool TfmNewField::Execute() {
    edFieldName->clear();
    cbFieldType->setCurrentIndex(0);
    beFieldSize->setValue(0);
    btAdd->setEnabled(false);
    edFieldName->setFocus();
    return exec() == QDialog::Accepted;
}

QString TfmNewField::FieldName() const {
    return edFieldName->text().trimmed();
}

TNewFieldType TfmNewField::FieldType() const {
    return static_cast<TNewFieldType>(cbFieldType->currentIndex());
}

int TfmNewField::FieldSize() const {
    return beFieldSize->value();
}

} // namespace tessara::columnedit
