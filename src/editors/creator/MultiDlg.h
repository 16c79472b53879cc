#pragma once

#include "platform/core/Variant.h"

#include <QDialog>

#include <map>

namespace tessara {
class TField;
class TObjectInspector;
class TProperty;
} // namespace tessara

namespace tessara::creator {

class TClmTmpEditor;

/// "Изменение свойств нескольких  колонок": each value chosen is written at once into every
/// selected row of the column grid. Rows of linked files are left as they are: their settings
/// come from their files.
class TMultiDlg : public QDialog {
public:
    explicit TMultiDlg(TClmTmpEditor& window);

    /// Every item starts grey and empty; the option masks stay from the last showing.
    void Execute();
    /// Clears the marks of the items, as a showing does.
    void Reset();
    TObjectInspector& Inspector() const { return *ioMultiProperty; }
    /// Writes a value into `field` of every selected row; every row is stored and checked.
    void SetFieldForSelection(TField& field, const Variant& value);

private:
    TProperty& AddPick(const QString& caption, TField& field, const QStringList& items);
    TProperty& AddValue(const QString& caption, TField& field, bool integer);
    void AddOptions(TProperty& item, TField& field, int& mask);
    void MarkSet(TProperty& item);

    TClmTmpEditor& m_window;
    TObjectInspector* ioMultiProperty;
    std::map<TProperty*, QString> m_values; ///< set in this showing
    int m_typeMask = 0;
    int m_groupMask = 0;
    bool m_autoRequired = false;
    int m_autoSize = 0;
};

} // namespace tessara::creator
