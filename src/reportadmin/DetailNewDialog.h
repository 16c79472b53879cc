#pragma once

#include "platform/core/Text.h"

#include <QDialog>

namespace tessara {
class TObjectInspector;
class TProperty;
} // namespace tessara

namespace tessara::reportadmin {

/// The file name without / \ : * ? " < >.
QString CleanFileName(const QString& name);

/// "Создание нового элемента": the name and code of a new report or sub-report, and whether its
/// template is copied or derived, with a proposed name for the new template file.
class Tfdetailnew : public QDialog {
public:
    /// `codeMask` formats the report's code; `layoutAllowed` offers "Изменить раскладку".
    Tfdetailnew(QWidget* owner, const QString& codeMask, bool layoutAllowed);

    /// Mode 0 asks for a new report, mode 1 for a sub-report of `masterCode`. On accept gives
    /// back the name, the code, whether the template is copied (or derived) and the template
    /// name; Cancel changes nothing.
    bool EditNewElement(QString& name, QString& templateName, int masterCode, int& code, bool& copy,
                        int mode);
    /// Whether "Изменить раскладку" was ticked at the last accept.
    bool LayoutUpdate() const;
    TObjectInspector& Inspector() { return *Insdetail; }

private:
    TProperty& Row(const QString& key) const;
    void Propose();
    void Accept();

    TObjectInspector* Insdetail;
    QString m_codeMask;
    bool m_layoutAllowed;
    int m_mode = 0;
    int m_masterCode = 0;
    int m_code = 0;
    QString m_sourceExt;
    QString m_currentExt;
};

} // namespace tessara::reportadmin
