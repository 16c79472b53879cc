#pragma once

#include <QDialog>

class QTableWidget;

namespace tessara::templates {

class IMacroTemplate;
class TMacroList;

/// "Макросы для управления шаблонами": the macro buttons as rows of picture, macro file, hint
/// and order. The macro file's menu chooses a macro in the macro folder, opens it for editing
/// or runs it.
class TMacroButtonsDlg : public QDialog {
public:
    TMacroButtonsDlg(QWidget* owner, IMacroTemplate* main);

    /// Loads the rows from `list`; on "&OK" writes them back and answers true.
    bool Execute(TMacroList& list);
    QTableWidget& Rows() const { return *cgMacros; }

    void AddRow(int image, int order, const QString& file, const QString& hint);
    void ChooseMacro();
    void RunCurrent(bool edit);

private:
    QString CurrentFile() const;

    IMacroTemplate* m_main;
    QTableWidget* cgMacros;
};

} // namespace tessara::templates
