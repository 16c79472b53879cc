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

namespace tessara::sheet {
namespace {

const QString ProgramNotice =
    u"Лист открыт в программе электронных таблиц. Измените его там, сохраните книгу в формате "
    u"Excel и нажмите «Завершить»."_s;
const QString OfficeNotice =
    u"Лист открыт в отдельном окне Open Office. Измените его там и нажмите «Завершить»: "
    u"сохранять книгу в Open Office не нужно."_s;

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
