#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

/// The dialogs of a table's fields: which of them are keys and user fields, and a new field.
namespace tessara::columnedit {

/// Ticks the items that the comma text names, letter case ignored, and clears the others.
void SetCheckedItems(QListWidget& list, QStringView names);
/// The ticked items, each in double quotes, joined by ",".
QString GetCheckedItems(const QListWidget& list);

/// "Свойства таблицы": the key fields and the user fields of a table.
class TfmKeyFieldDlg : public QDialog {
public:
    explicit TfmKeyFieldDlg(QWidget* parent = nullptr);

    /// Offers `fields`, ticking those that the lists name; on OK the lists are the ticked ones,
    /// keys separated by ";" and user fields as quoted comma text.
    bool Execute(const QStringList& fields, QString& keys, QString& userFields);
    QListWidget& KeyFields() const { return *clKeyFields; }
    QListWidget& UserFields() const { return *clUserFields; }

    void accept() override;

    /// The registry editor's table: one key field at most (ticking one unticks the others), user
    /// fields with or without it, and OK always closes.
    void SetSingleKey(bool single) { m_singleKey = single; }

private:
    void UpdateUserFields();
    void KeyChanged(QListWidgetItem* item);

    QListWidget* clKeyFields;
    QListWidget* clUserFields;
    QLabel* lbNote;
    bool m_singleKey = false;
    bool m_unticking = false;
};

/// The kinds of field that "Добавить поле" offers, in the order of its list.
enum class TNewFieldType { String, Integer, Float, Boolean, Memo, Blob };

/// "Добавить поле": the name, type and size of a new field.
class TfmNewField : public QDialog {
public:
    explicit TfmNewField(QWidget* parent = nullptr);

    /// Starts empty; false when cancelled.
    bool Execute();
    QString FieldName() const;
    TNewFieldType FieldType() const;
    int FieldSize() const;

private:
    QLineEdit* edFieldName;
    QComboBox* cbFieldType;
    QSpinBox* beFieldSize;
    QPushButton* btAdd;
};

} // namespace tessara::columnedit
