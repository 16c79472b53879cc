#pragma once

#include "platform/data/StaticSet.h"

#include <QDialog>

namespace tessara {
class TCoolGrid;
}

namespace tessara::creator {

class TClmTmpEditor;

/// "Вложенные файлы настроек колонок": the linked files of the template, and which of their
/// columns and parameters it takes.
class TfrmLinkedCLM : public QDialog {
public:
    explicit TfrmLinkedCLM(TClmTmpEditor& window);

    /// Reads the linked files anew, shows them, and reads them once more when closed.
    void Execute();
    /// Reads the linked files into the template and the rows; false when two files define a
    /// result column of one name.
    bool ReloadLinkedFiles();
    void AddFile(const QString& fileName);
    void RemoveCurrentFile();
    TCoolGrid* Grid() const { return cgFiles; }
    TStaticSet& Files() { return ssFiles; }

private:
    void SetupChoice(bool fields);
    void StoreChoice(bool fields, const QStringList& names);

    TClmTmpEditor& m_window;
    TStaticSet ssFiles;
    TField &FileName, &ExFieldsLink, &Fields, &AllFields, &ExParamsLink, &Params, &AllParams;
    TCoolGrid* cgFiles;
};

} // namespace tessara::creator
