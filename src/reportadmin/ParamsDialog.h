#pragma once

#include "platform/api/HostServices.h"

#include <QDialog>
#include <QHash>
#include <QSet>

class QAction;
class QComboBox;
class QLineEdit;

namespace tessara {
class TObjectInspector;
class TProperty;
} // namespace tessara

namespace tessara::reportadmin {

/// "Общие параметры": chooses the general report parameters that a report shows, from the tree of
/// the host's parameters, restricted to those that its template allows.
///
/// Rows that the dialog hides take part neither in the containment search nor in filtering. In
/// wildcard mode the rows of identifiers that start with a Latin letter, a digit, "@" or "_" are
/// shown only when allowed, and the other ones always; otherwise a row is shown when it is
/// allowed or chosen, and a chosen row that is not allowed is red. A row that these rules hide
/// cannot be chosen, not even by checking its parent.
class TFrmParams : public QDialog {
public:
    /// One row for each parameter of the collection, in its tree order.
    explicit TFrmParams(IParamsCollection& params, QWidget* owner = nullptr);

    /// Lets the user choose from `value` (comma text of identifiers) with `allowed` (the same).
    /// On "Принять" stores the chosen identifiers in row order, followed by those of the value
    /// whose rows the dialog hid, and answers true.
    bool EditVisibleParams(QString& value, bool wildcard, const QString& allowed);
    /// The identifiers as an indented list of parameter names, lines joined by LF CR.
    QString DescribeParams(const QString& value) const;

    TObjectInspector& Inspector() { return *oiParams; }

private:
    enum class TSearchField { Name, Id };

    void PrepareRows();
    void Paint(TProperty& row);
    void CheckChanged(TProperty& row);
    bool Matches(const TProperty& row, const QString& text, bool exact) const;
    /// "именем" or "идентификатором", as the search messages name the field searched.
    QString FieldWord() const;
    void Find();
    void SwitchFilter(bool on);
    /// The identifiers of the checked rows, in row order.
    QStringList CheckedIds() const;
    bool Shown(const TProperty& row) const;
    bool HasChildren(int index) const;
    TProperty* RowOf(const QString& id) const;

    TObjectInspector* oiParams;
    QComboBox* beType;
    QComboBox* beField;
    QLineEdit* eStr;
    QAction* tbFilter;

    bool m_wildcard = false;
    TSearchField m_field = TSearchField::Name;
    bool m_filter = false;
    QStringList m_checked;
    QSet<QString> m_allowed;
    QSet<QString> m_incorrect;
    /// The rows by their upper-cased identifier.
    QHash<QString, TProperty*> m_rows;
    /// The identifiers of the value whose rows were hidden when the dialog opened.
    QStringList m_hiddenChosen;
    /// The rows that the lists hide, which cannot be chosen; the filter hides others only for a
    /// while.
    QSet<const TProperty*> m_unchoosable;
};

} // namespace tessara::reportadmin
