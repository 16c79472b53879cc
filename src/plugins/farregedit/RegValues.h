#pragma once

#include "platform/data/StaticSet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QMenu;

namespace tessara {
class TCoolGrid;
class TGridColumn;
} // namespace tessara

namespace tessara::farregedit {

class TaxRegEdit;

/// The captions of the value types, by code; empty for a type that the menu does not offer.
QString TypeCaption(int type);
/// What the value grid shows for a value of `type` with `data`.
QString ValueText(int type, const QByteArray& data);
/// A name that no other value of `names` has, letter case aside: "Параметр #1" for an empty one,
/// else the part before "#" and the next number.
QString UniqueValueName(QString name, const QStringList& others);

/// The values of the section's current node in `ssEntries`, shown by the grid with each type's
/// icon, text and editor, and the type menu. Every change is written to the registry at once.
class TRegValueGrid {
public:
    explicit TRegValueGrid(TaxRegEdit& section);

    TCoolGrid& Grid() const { return *cgEntries; }
    TStaticSet& Entries() { return ssEntries; }
    const TStaticSet& Entries() const { return ssEntries; }
    QMenu& Menu() const { return *pmDataTypes; }

    /// Reads the current node's values, keeping the value `keepId` current (0: the current one).
    void LoadEntries(int keepId);
    /// Scrolls the grid back to its first column and makes that column current, so that a node
    /// chosen after a long value was edited shows the type and name of its values.
    void ShowFirstColumn();
    /// RegType::None without a value.
    int CurrentType() const;
    QByteArray CurrentInfo() const;
    /// The names of the selected values, or of the current one.
    QStringList SelectedValueNames() const;

    void SetValueType(int type);
    void ClearValue();
    void EditValue();

private:
    void Build();
    void StoreInfo(const QByteArray& bytes);
    void PostEntry();
    void DeleteEntry();
    void EntryScrolled();
    void EditProgram();
    void EditTable();
    void LoadBinary();
    void SaveBinary();

    TaxRegEdit& m_section;
    TStaticSet ssEntries;
    TCoolGrid* cgEntries;
    TGridColumn* m_valueColumn = nullptr;
    QMenu* pmDataTypes;
};

} // namespace tessara::farregedit
