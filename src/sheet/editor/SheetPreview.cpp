#include "sheet/editor/SheetPreview.h"

#include "framework/AxControlEx.h"
#include "platform/core/Text.h"
#include "platform/core/uUnderObjects.h"
#include "sheet/editor/SheetCommands.h"
#include "sheet/editor/SheetTmpEditor.h"
#include "sheet/print/BookPainter.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace tessara::sheet {

/// The window's answer to the commands of the control it hosts. It lives as long as the window's
/// preview does; a command after that does nothing.
class TSheetCommandTarget : public Implements<TSafeInterfacedObject, ICommandTarget> {
public:
    explicit TSheetCommandTarget(TSheetPreview& preview) : m_preview(&preview) {}

    void Forget() { m_preview = nullptr; }

    bool SupportsCommand(int command, int) override { return command == PreviewCommand::Close; }
    int ExecCommand(int command, int param) override { return ExecCommandEx(command, param, {}); }
    int ExecCommandEx(int command, int, const Ref<IUnknown>&) override {
        if (command == PreviewCommand::Close && m_preview)
            m_preview->ClosePreview();
        return 0;
    }

private:
    TSheetPreview* m_preview;
};

TSheetPreview::TSheetPreview(TSheetTmpEditor& window, QStackedWidget& cover, QWidget& workPanel)
    : m_window(window), m_cover(cover), m_workPanel(workPanel),
      m_target(MakeRef<TSheetCommandTarget>(*this)) {
    pnlPreview = new QWidget;
    pnlPreview->setObjectName(u"pnlPreview"_s);
    auto* layout = new QVBoxLayout(pnlPreview);
    layout->setContentsMargins({});
    m_cover.addWidget(pnlPreview);
}

TSheetPreview::~TSheetPreview() {
    m_target->Forget();
}

bool TSheetPreview::IsShown() const {
    return m_host && m_cover.currentWidget() == pnlPreview;
}

void TSheetPreview::tbPreviewClick() {
    try {
        ShowControl();
    } catch (const std::exception&) {
        // Without the control the book shows its pages itself.
        ClosePreview();
        m_window.Book()->PreviewDialog();
    }
}

void TSheetPreview::ShowControl() {
    if (!m_host) {
        m_host = new TAxControl(pnlPreview, CLSID_PreviewControl);
        m_host->setObjectName(u"PreviewHost"_s);
        m_host->SetContainerObject(m_target);
        pnlPreview->layout()->addWidget(m_host);
        m_host->CreateWnd();
    }
    const auto painter = MakeRef<TF1Painter>(m_window.Book());
    painter->onWindowRefresh = [](const QString& caption) { StartWindowRefresh(caption); };
    m_cover.setCurrentWidget(pnlPreview);
    Require<IPreviewControl>(m_host->OleObject())->ShowPreview(painter, {});
}

void TSheetPreview::ClosePreview() {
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

} // namespace tessara::sheet
