#include "editors/tileedit/CellsPreview.h"

#include "cells/print/CellReport.h"
#include "editors/tileedit/CellPainter.h"
#include "framework/AxControlEx.h"
#include "platform/core/Text.h"
#include "platform/core/uUnderObjects.h"

#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tessara::tileedit {

/// The window's answer to the commands of the preview control. It lives as long as the window's
/// preview does; a command after that does nothing.
class TCellsCommandTarget : public Implements<TSafeInterfacedObject, ICommandTarget> {
public:
    explicit TCellsCommandTarget(TCellsPreview& preview) : m_preview(&preview) {}

    void Forget() { m_preview = nullptr; }

    bool SupportsCommand(int command, int) override { return command == PreviewCommand::Close; }
    int ExecCommand(int command, int param) override { return ExecCommandEx(command, param, {}); }
    int ExecCommandEx(int command, int, const Ref<IUnknown>&) override {
        if (command == PreviewCommand::Close && m_preview)
            m_preview->End();
        return 0;
    }

private:
    TCellsPreview* m_preview;
};

TCellsPreview::TCellsPreview(QStackedWidget& cover, QWidget& workPanel)
    : m_cover(cover), m_workPanel(workPanel), m_target(MakeRef<TCellsCommandTarget>(*this)) {
    pnlPreview = new QWidget;
    pnlPreview->setObjectName(u"pnlPreview"_s);
    auto* layout = new QVBoxLayout(pnlPreview);
    layout->setContentsMargins({});
    m_cover.addWidget(pnlPreview);
}

TCellsPreview::~TCellsPreview() {
    m_target->Forget();
    // The control lets its painter go now, while the document that it lays out is still there.
    if (TAxControl* host = m_host) {
        m_host = nullptr;
        if (const auto control = As<IPreviewControl>(host->OleObject()))
            control->ClosePreview();
        delete host;
    }
}

bool TCellsPreview::InWindow() const {
    return m_host && m_cover.currentWidget() == pnlPreview;
}

void TCellsPreview::Show(cells::TCellDocument& document) {
    try {
        ShowControl(document);
    } catch (const std::exception&) {
        End();
        ShowOwnWindow(document);
    }
}

void TCellsPreview::ShowControl(cells::TCellDocument& document) {
    if (!m_host) {
        m_host = new TAxControl(pnlPreview, ControlClass);
        m_host->setObjectName(u"PreviewHost"_s);
        pnlPreview->layout()->addWidget(m_host);
        m_host->CreateWnd();
    }
    const Ref<IPreviewControl> control = Require<IPreviewControl>(m_host->OleObject());
    m_cover.setCurrentWidget(pnlPreview);
    control->ShowPreview(MakeRef<TCellPainter>(document), m_target);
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
    m_cover.setCurrentWidget(&m_workPanel);
    if (!m_host)
        return;
    TAxControl* host = m_host;
    m_host = nullptr;
    if (const auto control = As<IPreviewControl>(host->OleObject()))
        control->ClosePreview();
    // The close may come from a button of the control itself.
    host->hide();
    host->deleteLater();
}

} // namespace tessara::tileedit
