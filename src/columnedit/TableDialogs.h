#pragma once

#include "platform/api/ReportColumns.h"
#include "platform/core/Stream.h"
#include "platform/data/StaticSet.h"

#include <QDialog>

class QPushButton;

/// The dialogs in which a layout and a table resource are edited.
namespace tessara {
class TAxControl;
class TCoolGrid;
class IZorEditor;
} // namespace tessara

namespace tessara::columnedit {

/// "Раскладка": a column set edited in an editor of its own.
class TEditTableInfoDlg : public QDialog {
public:
    explicit TEditTableInfoDlg(QWidget* parent = nullptr);

    /// Edits a copy of `columns`, which takes the changes on OK.
    bool Execute(const Ref<ITableInfoX>& columns, const Ref<ITableInfoX>& clmTemplate);
    IZorEditor& Editor() const { return *m_editor; }

private:
    TAxControl* m_host;
    Ref<IZorEditor> m_editor;
};

/// "Табличные данные": the records of a table entry, editable and exportable as registry XML.
class TfmRegEditTable : public QDialog {
public:
    explicit TfmRegEditTable(QWidget* parent = nullptr);

    /// Edits the entry in `stream`, which is rewritten on "Сохранить". `path` and `name` are
    /// where an export puts the table; with `xmlMode` the table goes as records, else as hex.
    bool Edit(TStream& stream, const QString& path, bool xmlMode, const QString& name);
    TStaticSet& Data() { return ssData; }
    /// Exports the table, asking what the user must decide.
    void Export();

private:
    TStaticSet ssData;
    TCoolGrid* cgData;
    QString m_path;
    QString m_name;
    bool m_xmlMode = true;
};

} // namespace tessara::columnedit
