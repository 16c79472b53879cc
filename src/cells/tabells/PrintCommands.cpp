#include "cells/tabells/PrintCommands.h"

#include "cells/print/PrintDialogs.h"
#include "cells/tabells/DocumentWindow.h"
#include "cells/tabells/FileCommands.h"
#include "cells/tabells/StatusLine.h"
#include "cells/tabells/TabellsWindow.h"
#include "platform/core/Files.h"
#include "platform/ui/Actions.h"

#include <QAction>

namespace tessara::cells {

namespace {

/// The status timer rests while a print runs, and starts again after it, failed or not.
class TStatusPause {
public:
    explicit TStatusPause(TStatusLine& status) : m_status(status) { m_status.Stop(); }
    ~TStatusPause() { m_status.Start(); }
    Q_DISABLE_COPY_MOVE(TStatusPause)

private:
    TStatusLine& m_status;
};

} // namespace

TPrintCommands::TPrintCommands(TTabellsWindow& main) : m_main(main) {
    // The main window's preview neither edits the document nor counts copies.
    m_report.Options = roAjustSize | roPreliminary | roSavePlacement;
    mi_Print =
        MakeAction(&main, {u"mi_Print", u"&Печать ...", u"document-print", u"Ctrl+P", u"Печать"},
                   [this] { PrintClick(); });
    sb_Print = MakeAction(&main, {u"sb_Print", u"Печать", u"document-print", {}, u"Печать"},
                          [this] { PrintButtonClick(); });
    mi_PrintAll = MakeAction(
        &main, {u"mi_PrintAll", u"Печать &всех документов ...", u"document-print-direct"},
        [this] { PrintAllClick(); });
    mi_PrinterSetup =
        MakeAction(&main, {u"mi_PrinterSetup", u"&Настройки принтера ...", u"configure"},
                   [this] { PrinterSetupClick(); });
    mi_Preview = MakeAction(&main,
                            {u"mi_Preview",
                             u"Пред&варительный просмотр",
                             u"document-print-preview",
                             {},
                             u"Предварительный просмотр"},
                            [this] { PreviewClick(); });
}

void TPrintCommands::EnableForDocuments(bool hasDocuments) {
    for (QAction* action : {mi_Print, sb_Print, mi_PrintAll, mi_Preview})
        action->setEnabled(hasDocuments);
    mi_PrinterSetup->setVisible(hasDocuments);
}

QString TPrintCommands::AimAt(TDocumentWindow& document) {
    m_report.SetBackGround(&document.Document());
    m_report.PdfFolder = m_main.Files().FolderOf(document);
    document.Control().EndEdit(true);
    return ExtractFileName(document.FileName());
}

void TPrintCommands::PrintClick() {
    TDocumentWindow* document = m_main.ActiveDocument();
    if (!document || !m_main.CanEditDocument())
        return;
    const TStatusPause pause(m_main.Status());
    m_report.PrintDialog(AimAt(*document), false);
}

void TPrintCommands::PrintButtonClick() {
    TDocumentWindow* document = m_main.ActiveDocument();
    if (!document || !m_main.CanEditDocument())
        return;
    const TStatusPause pause(m_main.Status());
    m_report.Print(AimAt(*document));
}

void TPrintCommands::PrintAllClick() {
    const QList<TDocumentWindow*> documents = m_main.Documents();
    const int copies = AskPrintAllCopies(static_cast<int>(documents.size()));
    if (copies <= 0)
        return;
    const TStatusPause pause(m_main.Status());
    for (TDocumentWindow* document : documents) {
        const QString title = AimAt(*document);
        m_report.SetCopyCount(copies);
        if (!m_report.Print(title))
            break; // the user cancelled the file of the PDF printer
    }
}

void TPrintCommands::PrintDocument(TDocumentWindow& document) {
    AimAt(document);
    m_report.Print(document.FileName());
}

void TPrintCommands::PrinterSetupClick() {
    TDocumentWindow* document = m_main.ActiveDocument();
    if (!document || !m_main.CanEditDocument())
        return;
    AimAt(*document);
    m_report.PrinterSetup();
}

void TPrintCommands::PreviewClick() {
    TDocumentWindow* document = m_main.ActiveDocument();
    if (!document || !m_main.CanEditDocument())
        return;
    const TStatusPause pause(m_main.Status());
    m_report.Preview(AimAt(*document));
}

} // namespace tessara::cells
