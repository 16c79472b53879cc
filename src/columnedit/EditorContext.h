#pragma once

#include "columnedit/model/ColumnList.h"
#include "platform/api/Dereference.h"
#include "platform/core/Text.h"

#include <QPoint>

class QWidget;

/// What the parts of the editor share: the switches, the events for the host, the column records
/// and the services of the form.
namespace tessara::columnedit {

struct TEditorContext {
    TEditorModes modes;
    TColumnEvents events;
    TColumnList columns{modes, events};

    /// The comma list of the fields that a kit template may not take.
    QString disabledFields;
    /// The form that dialogs belong to.
    QWidget* form = nullptr;
    /// Shows the current column anew in the inspector and tells the host.
    std::function<void()> refresh;
    /// The base template; null when there is none.
    std::function<Ref<IZorTemplate>()> baseTemplate;
    /// Whether the button that explains formulas is shown.
    std::function<bool()> formulaShown;
    /// Whether the inspector is being filled and its handlers should ignore changes.
    bool loading = false;
    std::function<Ref<IZorStorage>()> styles;
    std::function<Ref<IDereferenceMapper>()> mapper;
    std::function<Ref<IDereferenceDialog>()> dereferenceDialog;
    /// A hint beside the inspector for a few seconds.
    std::function<void(const QString&, QPoint)> showTooltip;
    /// The columns of the data queries, after the query columns were linked to them anew.
    std::function<Ref<ITableInfoX>()> queryColumns;
    /// Lets the user choose columns of a column set; empty when cancelled.
    std::function<std::vector<Ref<IColumnInfoX>>(const Ref<ITableInfoX>&)> pickColumns;
    /// Edits a script; false when cancelled.
    std::function<bool(const QString& caption, QString& script, int kind)> editScript;
    /// Edits the script of the current column's button, on the script server when it can.
    std::function<void()> editButtonScript;
    /// Edits a column's divisor and skipped positions; false when cancelled.
    std::function<bool(int& divisor, int& skipPoint)> editDivider;
    /// Edits a column's name=value parameters in place; false when cancelled.
    std::function<bool(const Ref<IVariables>& values)> editParameters;
    /// Imports the columns that the script of a computed field of `source` uses.
    std::function<void(const Ref<IColumnInfoX>&, const Ref<ITableInfoX>&)> importReferenced;

    void Refresh() const {
        if (refresh)
            refresh();
    }
    void Changed() const {
        if (events.modified)
            events.modified();
    }
    void Touched() const {
        if (events.touched)
            events.touched();
    }
    void SetProperty(TxProperty property, const Variant& value) const {
        if (events.setProperty)
            events.setProperty(property, value, columns.ColumnIndex());
    }
    Variant GetProperty(TxProperty property, int col) const {
        return events.getProperty ? events.getProperty(property, col) : Variant();
    }
    void BeforeReadClm() const {
        if (events.beforeReadClm)
            events.beforeReadClm();
    }
    /// "Нет стиля" and the names of the styles of the storage, sorted.
    QStringList StyleChoices() const {
        QStringList items{u"Нет стиля"_s};
        if (const Ref<IZorStorage> storage = styles ? styles() : nullptr) {
            QStringList names = SplitLines(storage->StyleNames());
            names.removeAll(QString());
            names.sort(Qt::CaseInsensitive);
            items << names;
        }
        return items;
    }
    bool Enabled(std::initializer_list<TxProperty> properties) const {
        return modes.enabled.IsPropEnabled(properties);
    }
    /// The fields of the column-settings template, less those of a kit that it may not take.
    Ref<ITableInfoX> SourceFields(const QString& disabledFields) const;
};

} // namespace tessara::columnedit
