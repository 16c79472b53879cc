#include "editors/liveedit/TranslatePreviewDlg.h"

#include "framework/AxControlEx.h"
#include "platform/core/Text.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Layouts.h"
#include "sheet/model/RemapColumns.h"
#include "sheet/model/XLSTemplate.h"

namespace tessara::liveedit {
namespace {

/// The column set's widths are in units of 15 twips, the book's.
constexpr int TwipsPerWidthUnit = 15;

} // namespace

void TranslateSheet(sheet::TXLSTemplate& base, const Ref<ITableInfoX>& columns,
                    const Ref<IVariables>& pageSetup, IF1Book& dest) {
    const Ref<IF1Book> copy = sheet::CreateF1Book();
    sheet::CopySheet(base.Book(), *copy, 1, {.keepName = true});
    sheet::TColumnMap map;
    for (const Ref<IColumnInfoX>& column : base.Table()->Items())
        map.push_back(columns->IndexOf(column->Name()));
    // The block is the rows that the report repeats, as the template editor moves them.
    sheet::RemapTableColumns(
        map, {base.LeftCol, base.FirstCopyRow(), base.RightCol(), base.LastCopyRow()}, dest, copy);
    dest.SetSheetName(1, copy->SheetName(1));
    sheet::CopyPageSetup(*copy, dest);
    sheet::ApplyPageSetup(dest, pageSetup);
    for (int i = 0; i < columns->Count(); ++i) {
        const Ref<IColumnInfoX> column = columns->Item(i);
        dest.SetColWidth(base.LeftCol + i, column->Width() * TwipsPerWidthUnit);
        dest.SetColHidden(base.LeftCol + i, column->Hidden());
    }
}

TTranslatePreviewDlg::TTranslatePreviewDlg(sheet::TXLSTemplate& base,
                                           const Ref<ITableInfoX>& columns,
                                           const Ref<IVariables>& pageSetup, QWidget* parent)
    : QDialog(parent), m_book(sheet::CreateF1Book()) {
    setObjectName(u"TranslatePreviewDlg"_s);
    setWindowTitle(u"Шаблон"_s);
    TranslateSheet(base, columns, pageSetup, *m_book);
    TAxControl* host = CreateAxControl(this, m_book);
    if (!host)
        throw Exception(u"Не могу создать F1Book.\r\nЗарегистрируйте TTF16.ocx"_s);
    host->setObjectName(u"PreviewBook"_s);
    Column{LayoutItem(host).Grow()}.Tight().AttachTo(this);
    host->CreateWnd();
    resize(760, 520);
    (new TFormSaver(this, u"Software\\tovena\\Tessara\\LiveEd\\Preview"_s, foPlacement))->Load();
}

} // namespace tessara::liveedit
