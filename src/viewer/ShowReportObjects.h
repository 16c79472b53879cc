#pragma once

#include "platform/api/ReportSheet.h"
#include "platform/api/ReportTemplates.h"
#include "platform/data/StaticSet.h"

#include <QDialog>

class QListWidget;

namespace tessara {
class TCoolGrid;
}

namespace tessara::viewer {

/// A read-only table of a stratum: one column for each of the stratum's, titled by its name, and
/// its cells as CellText writes them. Fields are named by position, since column names need not
/// differ.
class TfShowZorStratum : public QDialog {
public:
    explicit TfShowZorStratum(QWidget* parent = nullptr);
    ~TfShowZorStratum() override;

    /// Fills the window anew from the stratum; nothing else stays of an earlier fill.
    void Fill(const Ref<IZorStratum>& stratum);
    void ShowStratum(const Ref<IZorStratum>& stratum);
    TStaticSet& Data() { return ssZorStratum; }

private:
    TStaticSet ssZorStratum;
    TCoolGrid* cgZorStratum;
};

/// The names of a sheet's strata; a double click opens the stratum.
class TfShowZorSheet : public QDialog {
public:
    explicit TfShowZorSheet(QWidget* parent = nullptr);

    /// Keeps the sheet and lists its strata anew.
    void Fill(const Ref<IZorSheet>& sheet);
    void ShowSheet(const Ref<IZorSheet>& sheet);
    /// The stratum at that position of the list, in a window of its own.
    void OpenStratum(int row);

private:
    QListWidget* lbZorSheet;
    Ref<IZorSheet> m_sheet;
};

/// A grid of two text columns, the base of the index and parameter windows.
class TTwoColumnViewer : public QDialog {
public:
    TTwoColumnViewer(const QString& name, const QString& gridName, const QString& dataName,
                     const QString& first, const QString& firstTitle, const QString& second,
                     const QString& secondTitle, QWidget* parent);
    ~TTwoColumnViewer() override;

    TStaticSet& Data() { return m_data; }

protected:
    void Begin();
    void AddRow(const QString& first, const QString& second);

private:
    TStaticSet m_data;
    TCoolGrid* m_grid;
};

/// The entries of an index: each value as CellText writes it and its type's name.
class TfShowZorIndex : public TTwoColumnViewer {
public:
    explicit TfShowZorIndex(QWidget* parent = nullptr);

    void Fill(const Ref<IZorIndex>& index);
    void ShowIndex(const Ref<IZorIndex>& index);
};

/// The parameters of a template page with their placements.
class TfShowTempParamsX : public TTwoColumnViewer {
public:
    explicit TfShowTempParamsX(QWidget* parent = nullptr);

    void Fill(const Ref<ITempParamsX>& params);
    void ShowParams(const Ref<ITempParamsX>& params);
};

// The fill-and-show routines of the viewer's launchers: each asks the object once more for its
// interface.
void ShowSheetObject(const Ref<IUnknown>& object);
void ShowStratumObject(const Ref<IUnknown>& object);
void ShowIndexObject(const Ref<IUnknown>& object);
void ShowParamsObject(const Ref<IUnknown>& object);

} // namespace tessara::viewer
