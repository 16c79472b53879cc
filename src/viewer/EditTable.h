#pragma once

#include "platform/ui/FileDialogs.h"

#include <QDialog>

class QLabel;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace tessara {
class TCoolGrid;
class TDBNavigator;
} // namespace tessara

namespace tessara::viewer {

/// The general table window: a grid over a data set, its counts in the status bar, the grid's
/// tools and saving the records to a packed table file.
class TfmEditTable : public QDialog {
public:
    explicit TfmEditTable(QWidget* parent = nullptr);
    ~TfmEditTable() override;

    TCoolGrid& Grid() const { return *cgData; }

protected:
    /// Enables what the data set's state allows.
    virtual void UpdateState();
    /// Writes the grid's records into the file; `filterIndex` is the save dialog's, from 1.
    virtual void SaveDataToFile(TCoolGrid& grid, const QString& fileName, int filterIndex);
    /// Writes the record count and the number of selected records into the status bar.
    void UpdateCounts();
    void Save();

    TCoolGrid* cgData;
    QToolBar* tbTools;
    QToolBar* tbCheck;
    QToolButton* tbEditCurrent;
    QAction* tbSave;
    TDBNavigator* DBNavigator1;
    QStatusBar* sbCaption;
    QLabel* lbCount;
    QLabel* lbSelected;
    TFileDialog sdDataSet;
};

} // namespace tessara::viewer
