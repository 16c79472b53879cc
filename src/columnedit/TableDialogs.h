#pragma once

#include "columnedit/TableFieldDialogs.h"
#include "platform/api/ReportColumns.h"
#include "platform/core/Stream.h"
#include "platform/data/StaticSet.h"

#include <QDialog>

#include <memory>

class QAction;

/// The dialogs in which a layout and a table resource are edited.
namespace tessara {
class TAxControl;
class TCoolGrid;
class TEditEvents;
class TEventConnection;
class TGridColumn;
class IZorEditor;
} // namespace tessara

namespace tessara::columnedit {

class TfmKeyFieldDlg;

/// "Раскладка": a column set edited in an editor of its own, above a row that shows its columns
/// as they will appear.
class TEditTableInfoDlg : public QDialog {
public:
    explicit TEditTableInfoDlg(QWidget* parent = nullptr);
    ~TEditTableInfoDlg() override;

    /// Edits a copy of `columns`, which takes the changes and the shown widths on OK.
    bool Execute(const Ref<ITableInfoX>& columns, const Ref<ITableInfoX>& clmTemplate);
    IZorEditor& Editor() const { return *m_editor; }
    /// The row of the layout's columns.
    TCoolGrid& Preview() const { return *cgTemplate; }

    /// Applies the editor's updates first; what they refuse keeps the dialog open.
    void accept() override;

private:
    void ConnectEvents();
    TGridColumn* GridColumn(int col) const;
    TGridColumn& InsertGridColumn(int col);
    void RenameGridColumns();
    void RefreshCaptions();
    void GridNotify(int code);

    TAxControl* m_host;
    Ref<IZorEditor> m_editor;
    Ref<ITableInfoX> m_copy;
    TStaticSet ssStub;
    TCoolGrid* cgTemplate;
    Ref<TEditEvents> m_sink;
    std::unique_ptr<TEventConnection> m_connection;
};

/// "Табличные данные": the records of a table entry, editable and exportable as registry XML.
class TfmRegEditTable : public QDialog {
public:
    explicit TfmRegEditTable(QWidget* parent = nullptr);
    ~TfmRegEditTable() override;

    /// Edits the entry in `stream`, which is rewritten on "Сохранить". `path` and `name` are
    /// where an export puts the table; with `xmlMode` the table goes as records, else as hex.
    bool Edit(TStream& stream, const QString& path, bool xmlMode, const QString& name);
    TStaticSet& Data() { return ssData; }
    TCoolGrid& Grid() const { return *cgData; }
    /// Exports the table, or the selected rows, asking what the user must decide.
    void Export();
    /// "Свойства таблицы": chooses the key fields and the user fields.
    bool EditProperties();
    /// "Создать поле".
    void NewField();
    /// "Удалить поле": the field of the selected column.
    void DeleteField();

    /// Posts the edited record first; a record that cannot be posted keeps the dialog open.
    void accept() override;

    /// The registry editor's table: one key field, chosen before an export when there is none,
    /// and no export without it.
    void SetSingleKey(bool single) { m_singleKey = single; }

private:
    /// Posts an edited record; a table without fields is closed.
    void PostPending();
    void BuildColumns();
    void AddNewField(TNewFieldType type, const QString& name, int size);
    TGridColumn& AddColumn(const TField& field);
    void RefreshColors();
    void LoadBlob();
    void SaveBlob();
    /// The fields in the order of the grid's columns, then any that has none.
    QString ColumnOrder() const;
    /// Makes `target` a copy of the fields in `fieldNames` order, the chosen records (all when
    /// `selected` is false), the keys and the parameters.
    void CopyTable(TStaticSet& target, const QString& fieldNames, bool selected);

    TStaticSet ssData;
    TStaticSet ssSave;
    TCoolGrid* cgData;
    QAction* miDeleteField;
    std::unique_ptr<TfmKeyFieldDlg> m_keyDialog;
    QString m_path;
    QString m_name;
    bool m_xmlMode = true;
    bool m_singleKey = false;
};

} // namespace tessara::columnedit
