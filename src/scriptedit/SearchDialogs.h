#pragma once

#include "scriptedit/EditorConfiguration.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tessara::scriptedit {

/// The find dialog, and with a replacement the replace dialog. Options are TSearchOption bits;
/// soScopeChoice offers the scope and the origin, soSelectionOnly proposes the selection.
class TSearchDialog : public QDialog {
public:
    TSearchDialog(bool replacing, QWidget* parent = nullptr);

    void Load(const QString& text, const QString& replacement, TSearchOptions options);
    QString Text() const;
    QString Replacement() const;
    TSearchOptions Options() const;

private:
    void Finish(bool all);

    bool m_all = false;
    TSearchOptions m_passed = 0;
    QLineEdit* edText;
    QLineEdit* edReplace;
    QCheckBox* chkCase;
    QCheckBox* chkWholeWord;
    QRadioButton* rbForward;
    QRadioButton* rbBackward;
    QGroupBox* gbScope;
    QRadioButton* rbGlobal;
    QRadioButton* rbSelected;
    QGroupBox* gbOrigin;
    QRadioButton* rbFromCaret;
    QRadioButton* rbEntireScope;
    QPushButton* btFind;
    QPushButton* btReplaceAll;
};

/// Answers whether the user started the search; `options` takes the dialog's options also when
/// it was cancelled.
bool SearchDialog(QString& text, TSearchOptions& options);
/// The same for replacing; soReplaceAll tells "Заменить все" from "Заменить".
bool ReplaceDialog(QString& text, QString& replacement, TSearchOptions& options);

} // namespace tessara::scriptedit
