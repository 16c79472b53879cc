#pragma once

#include "platform/api/SheetCarrier.h"
#include "platform/api/ZorEditorTypes.h"

#include <QStringList>

/// Small services of the template editors that need no window.
namespace tessara::templates {

/// The built-in clm sources: the default column settings, and a database layer.
inline const QString DefaultClm = QStringLiteral("@@Default.clm");
inline const QString SourceClm = QStringLiteral("@@Source.clm");

/// The kind of template that a file of this name holds, by its extension in any letter case; a
/// static-data template for any extension the editors do not know.
TxEnumTmplTypes TemplateTypeOfFile(const QString& fileName);
/// The full path of a name, relative to the current folder.
QString ExpandLongFileName(const QString& name);
/// The first item equal to `text` ignoring case, or -1.
int IndexOfText(const QString& text, const QStringList& items);
bool HasTextPrefix(QStringView text, QStringView prefix);
/// The places of a template that a check found faulty (TxEnumCheckResults bits), as a comma text.
QString ScriptErrorPlacesText(int mask);
/// True for a missing file and one that may be written. A read-only one is false, and with
/// `clearAttributes` is made writable afterwards.
bool IsFileWritable(const QString& fileName, bool clearAttributes);
/// The text of a new report button's script.
QString GetDefaultButtonScript();
/// `text` followed by blocks of five blanks until it is at least `width` long, cut to `width`.
QString PadText(const QString& text, int width);

/// A new spreadsheet container; raises when SheetCarrier cannot make one.
Ref<IXLSContainer> CreateXLSContainer();
/// The number, from 1, of the defined name spelt exactly so, or -1.
int FindSheetName(const Ref<IXLSContainer>& book, const QString& name);
struct TNamePosition {
    int column = -1;
    int row = -1;
};
/// -1 for both when the name is not defined.
TNamePosition GetSheetNamePosition(const Ref<IXLSContainer>& book, const QString& name);
/// Defines "TableRow" (with `index` after it unless it is 0) anew over `rowCount` + 1 rows, where
/// it stood or else from row 3 of column 2. Does nothing without a book.
void SetTableRowName(const Ref<IXLSContainer>& book, int rowCount, int index);
/// The first column from `fromColumn` on whose cell in `row` reads as `text` ignoring case, or -1.
int FindColumnByText(const QString& text, int row, int fromColumn, const Ref<IXLSContainer>& book);

} // namespace tessara::templates
