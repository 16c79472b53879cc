#pragma once

#include "platform/api/F1Book.h"
#include "platform/api/ReportStyles.h"
#include "templates/model/TemplateList.h"

namespace tessara::sheet {

/// One page of a spreadsheet template: its column set and options, its sheet in a book of its own,
/// its report style and where the report table stands on the sheet. The page object carries the
/// sheet as the records of a one-sheet book, its page setup as named values, and the table's
/// position as settings.
class TXLSTemplate : public templates::TCustomTemplate {
public:
    /// A page with an empty book and style; it is not loaded.
    explicit TXLSTemplate(Ref<IZorTemplate> page);

    void Load() override;
    void Store() override;

    /// The page class of a spreadsheet template list.
    static templates::TPageClass PageClass();

    /// The last column of the table: LeftCol for a page without columns.
    int RightCol() const;
    /// The first row that moves with the table; at least 1.
    int FirstCopyRow();
    int LastCopyRow();
    /// RowArea bits of a sheet row: outside or inside the copied area, below or above the table.
    int RowAreaFlags(int sheetRow) const;
    /// The page's placeholders: every "<name>" of a cell outside the table rows.
    void UpdateTitleFields();

    const Ref<IF1Book>& Book() const { return m_book; }
    /// A new collection with the page setup of the page's book, as the page stores it.
    Ref<IVariables> ReadPageSetup() const;

    Ref<IZorStyle> Style;
    int Row = 2;
    int LeftCol = 2;
    int TopRow = 1;
    int BottomRow = 3;
    int CopyTopRow = 1;
    int CopyBottomRow = 1;
    int SubZeroTopRow = 0;
    int SubZeroBottomRow = 0;
    int SubZeroLeftCol = 0;
    int SubZeroRightCol = 0;
    int ScalePages = 1;
    bool UseBorder = false;
    bool UseBox = false;
    bool BoldTotal = false;
    bool NeedStyle = false;
    bool Optimization = false;
    bool DeleteLastPageBreak = true;
    bool EnablePrintTitles = false;
    bool AddResultBreak = false;
    bool MoveUpBorder = false;
    bool StdBorder = true;
    bool StdBorderThinLine = false;
    bool SetColNumbers = false;
    bool PrnFirstHeader = true;
    bool AutoScale = false;
    bool AutoOrient = false;
    bool LoadCaptionStyles = true;
    bool DontReapplyStyle = false;
    bool EnableBeltResultBreak = false;
    bool EnableProtection = false;

private:
    int ReadIntVar(const QString& name, int minimum, int fallback) const;
    bool ReadBoolVar(const QString& name, bool fallback) const;
    void WriteIntVar(const QString& name, int value);
    void WriteBoolVar(const QString& name, bool value);
    void ReadSettings();
    void WriteSettings();
    void TakeColumnsFromSheet();

    Ref<IF1Book> m_book;
};

namespace RowArea {
enum : int { OutsideCopy = 1, InsideCopy = 2, AboveTable = 4, BelowTable = 8 };
}

/// A sheet name the book and the report accept: without slashes, at most 31 characters.
QString MakeSheetName(const QString& name);
/// The "<name>" placeholders of a text, in order, each once.
QStringList TextPlaceholders(const QString& text);

/// The first "<query:field=value>" of a cell's text, as "Вставить запрос" offers it to be chosen
/// anew. It runs from the first "<" to the first ">" after it (or to the end); a text without "<"
/// is taken whole.
struct TQueryPlaceholder {
    QString query;
    QString field;
    QString value;
    /// Where the placeholder stands in the text, "<" and ">" included.
    qsizetype start = 0;
    qsizetype length = 0;
};
TQueryPlaceholder ParseQueryPlaceholder(const QString& text);
/// "<query:field=naming>", without "=" when the trimmed naming is empty; nothing when the query or
/// the field is empty.
QString QueryPlaceholder(const QString& query, const QString& field, const QString& naming);
/// The text with that placeholder replaced by `chosen`; what stands around it stays.
QString ReplaceQueryPlaceholder(const QString& text, const TQueryPlaceholder& parts,
                                const QString& chosen);

} // namespace tessara::sheet
