#pragma once

#include "platform/ui/FileDialogs.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace tessara::viewer {

/// Chooses the files that replace either side of a comparison, and the names not compared.
class TFileSelection : public QDialog {
public:
    explicit TFileSelection(QWidget* parent = nullptr);

    struct TChoice {
        QString firstFile;  ///< empty: the first side keeps its data
        QString secondFile; ///< empty: the second side keeps its data
        QString names;      ///< comma text
    };
    /// Nothing when cancelled. The names start empty each time; boxes and file names stay.
    std::optional<TChoice> Execute();

private:
    QLineEdit* FileEdit(QStringView name, QStringView buttonName, QToolButton*& button);
    void Browse(QLineEdit& edit);
    void UpdateEdits();

    QCheckBox* cbOlddataFirst;
    QCheckBox* cbOlddataSecond;
    QToolButton* btFirstFile;
    QToolButton* btSecondFile;
    QLineEdit* beFirstFile;
    QLineEdit* beSecondFile;
    QLineEdit* eFieldsNotCompare;
    TFileDialog opFileDialog;
};

} // namespace tessara::viewer
