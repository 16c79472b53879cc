#pragma once

#include "platform/workbook/FormatTable.h"
#include "platform/workbook/Sheet.h"

namespace tessara::workbook {

/// A name for a range, known throughout the book.
struct TDefinedName {
    QString name;
    const TSheet* sheet = nullptr;
    TCellRange range;
};

/// A spreadsheet book: sheets, the formats that their cells share, and defined names. Sheets count
/// from 1. Names of sheets and ranges are told apart ignoring case.
class TWorkbook {
public:
    static constexpr int MaxSheetNameLength = 31;

    /// A book of one empty sheet.
    TWorkbook();
    Q_DISABLE_COPY_MOVE(TWorkbook)

    int SheetCount() const { return static_cast<int>(m_sheets.size()); }
    TSheet& Sheet(int number);
    const TSheet& Sheet(int number) const;
    const TSheet* FindSheet(QStringView name) const;

    /// Raises for a name that is taken, too long, or holds one of : \ / ? * [ ].
    /// An empty name takes the first free "Лист1", "Лист2"...
    TSheet& AddSheet(const QString& name = {});
    /// Formulas follow the new name.
    void RenameSheet(int number, const QString& name);
    /// References to the sheet become "#REF!" and its names go. Raises for the only sheet.
    void DeleteSheet(int number);

    TFormatTable& Formats() { return m_formats; }
    const TFormatTable& Formats() const { return m_formats; }

    /// In the order of definition.
    const std::vector<TDefinedName>& Names() const { return m_names; }
    const TDefinedName* FindName(QStringView name) const;
    /// Defines the name or moves it. Raises for one that a formula could not use.
    void DefineName(const QString& name, const TSheet& sheet, const TCellRange& range);
    void DeleteName(QStringView name);

    /// Grows with every change that may alter a formula's result.
    quint64 Revision() const { return m_revision; }

private:
    friend class TSheet;

    void Invalidate() { ++m_revision; }
    void FollowShift(const TSheet& shifted, const TRangeShift& shift);
    void RewriteReferences(const TFormula::ReferenceEdit& edit);
    void CheckSheetName(const QString& name, const TSheet* owner) const;
    QString FreeSheetName() const;

    TFormatTable m_formats;
    std::vector<std::unique_ptr<TSheet>> m_sheets;
    std::vector<TDefinedName> m_names;
    quint64 m_revision = 1;
};

} // namespace tessara::workbook
