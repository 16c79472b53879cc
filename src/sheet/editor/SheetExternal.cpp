#include "sheet/editor/SheetExternal.h"

#include "platform/core/Errors.h"
#include "platform/core/Text.h"
#include "platform/ui/Guard.h"
#include "platform/workbook/carrier/Spreadsheet.h"
#include "sheet/editor/SheetTmpEditor.h"
#include "sheet/model/F1Tools.h"
#include "templates/SheetRoundTrip.h"
#include "templates/model/EditorTools.h"

#include <QStackedWidget>

#include <algorithm>
#include <vector>

namespace tessara::sheet {
namespace {

const QString ProgramNotice = u"Лист открыт в %1. Измените его там, сохраните книгу в формате "
                              u"Excel и нажмите «Завершить»."_s;
const QString OfficeNotice =
    u"Лист открыт в %1. Измените его там и нажмите «Завершить»: сохранять книгу в "
    u"%1 не нужно."_s;

/// The book of the file; a file the book cannot read goes once through the spreadsheet carrier,
/// which writes it anew through the one save routine.
Ref<IF1Book> ReadSheetFile(const QString& fileName) {
    Ref<IF1Book> book = CreateF1Book();
    try {
        book->ReadFile(fileName);
        return book;
    } catch (const Exception&) {
        const Ref carrier = templates::CreateXLSContainer();
        carrier->OpenFile(fileName);
        carrier->SaveFile(fileName);
        carrier->CloseFile();
    }
    book->ReadFile(fileName);
    return book;
}

/// A width that comes back within one screen pixel of the width handed over was rounded on the
/// way, not changed by the user.
constexpr int WidthRounding = 15;
/// The columns a sheet of the book can have.
constexpr int ColumnCount = 256;

/// The merged ranges of the used area, each once.
std::vector<TArea> MergesOf(IF1Book& book) {
    std::vector<TArea> merges;
    const auto covered = [&merges](int row, int col) {
        return std::any_of(merges.begin(), merges.end(), [&](const TArea& area) {
            return row >= area.top && row <= area.bottom && col >= area.left && col <= area.right;
        });
    };
    for (int row = 1; row <= book.LastUsedRow(); ++row)
        for (int col = 1; col <= book.LastColOfRow(row); ++col) {
            if (covered(row, col))
                continue;
            book.SetSelection(row, col, row, col);
            TArea area;
            book.SelectionRange(1, area.top, area.left, area.bottom, area.right);
            if (area.top != area.bottom || area.left != area.right)
                merges.push_back(area);
        }
    return merges;
}

/// The office writes a merged cell's borders onto every cell that the merge covers, so that each
/// of them comes back boxed; the sides inside a merge go.
void DropInnerBordersOfMerges(IF1Book& book) {
    const auto setMerged = [&book](const TArea& area, bool on) {
        book.SetSelection(area.top, area.left, area.bottom, area.right);
        const Ref<IF1CellFormat> format = book.CellFormat();
        format->SetMergeCells(on);
        book.SetCellFormat(format);
    };
    for (const TArea& area : MergesOf(book)) {
        setMerged(area, false);
        for (int row = area.top; row <= area.bottom; ++row)
            for (int col = area.left; col <= area.right; ++col) {
                book.SetSelection(row, col, row, col);
                const Ref<IF1CellFormat> format = book.CellFormat();
                if (col > area.left)
                    format->SetBorderStyle(F1Side::Left, 0);
                if (col < area.right)
                    format->SetBorderStyle(F1Side::Right, 0);
                if (row > area.top)
                    format->SetBorderStyle(F1Side::Top, 0);
                if (row < area.bottom)
                    format->SetBorderStyle(F1Side::Bottom, 0);
                book.SetCellFormat(format);
            }
        setMerged(area, true);
    }
    book.SetSelection(1, 1, 1, 1);
}

/// The office stores widths in units of its own: what it rounded takes the width handed over.
void KeepRoundedWidths(IF1Book& read, const IF1Book& sent) {
    for (int col = 1; col <= ColumnCount; ++col) {
        const int width = sent.ColWidth(col);
        if (read.ColWidth(col) != width && std::abs(read.ColWidth(col) - width) < WidthRounding)
            read.SetColWidth(col, width);
    }
}

} // namespace

TSheetExternal::TSheetExternal(TSheetTmpEditor& window, QStackedWidget& cover, QWidget& workPanel,
                               QWidget& panel)
    : m_window(window), m_cover(cover), m_workPanel(workPanel), m_panel(panel),
      m_roundTrip(new templates::TSheetRoundTrip(
          panel, [this](const QString& fileName) { ReadBack(fileName); }, true)) {
    m_roundTrip->askOnFinish = false;
    m_roundTrip->onFinished = [this] {
        if (m_cover.currentWidget() == &m_panel)
            m_cover.setCurrentWidget(&m_workPanel);
    };
}

TSheetExternal::~TSheetExternal() {
    m_roundTrip->onFinished = nullptr;
}

bool TSheetExternal::IsEditing() const {
    return m_roundTrip->Running();
}

void TSheetExternal::tbExcelClick() {
    if (IsEditing())
        return;
    m_window.Book()->EndEdit();
    // The panel takes its place first, so that the office's window gets its size.
    m_cover.setCurrentWidget(&m_panel);
    try {
        const Ref<IF1Book> book = m_window.Book();
        m_roundTrip->Start([&book](const QString& fileName) { book->WriteFile(fileName); },
                           ProgramNotice, OfficeNotice);
    } catch (...) {
        m_cover.setCurrentWidget(&m_workPanel);
        throw;
    }
}

void TSheetExternal::EndExternalEditing(bool keepProgram) {
    if (!IsEditing())
        return;
    try {
        m_roundTrip->Accept(keepProgram && !m_roundTrip->Automated());
    } catch (const std::exception& error) {
        ShowException(error);
    }
}

void TSheetExternal::ReadBack(const QString& fileName) {
    const Ref<IF1Book> read = ReadSheetFile(fileName);
    DropInnerBordersOfMerges(*read);
    KeepRoundedWidths(*read, *m_window.Book());
    m_window.DisconnectBooks();
    struct TReconnect {
        TSheetTmpEditor* window;
        ~TReconnect() { window->ConnectBooks(); }
    } reconnect{&m_window};
    const Ref<IF1Book>& spare = m_window.SpareBook();
    spare->ClearBook();
    CopySheet(read, *spare, 1, {.clearDest = true, .withPageSetup = true}, 1);
    m_window.SwapBooks();
    m_window.RebuildDisplay();
    m_window.SetModified(true);
}

} // namespace tessara::sheet
