#include "editors/tileedit/CellsPreview.h"

#include "cells/print/CellReport.h"
#include "editors/tileedit/CellPainter.h"
#include "platform/core/Text.h"

#include <QScopedValueRollback>

namespace tessara::tileedit {

void TCellsPreview::Show(cells::TCellDocument& document, const QString& name) {
    try {
        m_control.Show(MakeRef<TCellPainter>(document, name));
    } catch (const std::exception&) {
        m_control.End();
        ShowOwnWindow(document);
    }
}

void TCellsPreview::ShowOwnWindow(cells::TCellDocument& document) {
    cells::TCellReport report;
    report.SetBackGround(&document);
    // An edit of the preview's copy would never reach the template, which takes its document
    // back only from the Tabells that the window sends it to.
    report.Options.setFlag(cells::roOleEdit, false);
    const QScopedValueRollback shown(m_report, &report);
    report.Preview(u"Предварительный просмотр"_s);
}

void TCellsPreview::End() {
    if (m_report)
        m_report->EndPreview();
    m_control.End();
}

} // namespace tessara::tileedit
