#include "platform/workbook/view/F1Control.h"

#include "platform/ui/Dialogs.h"
#include "platform/workbook/view/BookDialogs.h"
#include "platform/workbook/view/BookView.h"
#include "platform/workbook/view/PagePainter.h"
#include "platform/workbook/view/SheetClipboard.h"

namespace tessara::workbook {

TF1Control::~TF1Control() {
    delete m_view.data();
}

TBookView& TF1Control::View() {
    if (!m_view)
        m_view = new TBookView(*this);
    return *m_view;
}

QWidget* TF1Control::DialogParent() const {
    return m_view ? m_view->window() : DialogOwner();
}

void TF1Control::SetBackColor(int color) {
    const bool changed = color != BackColor();
    TF1Book::SetBackColor(color);
    if (changed)
        NotifyPropertyChanged(Site(), stdprop::BackColor);
}

int TF1Control::DrawPage(QPainter& painter, int page) {
    return DrawBookPage(*this, painter, page);
}

void TF1Control::FormatCellsDialog(int tabs) {
    if (m_view)
        m_view->CommitEdit();
    RunFormatCellsDialog(*this, tabs, DialogParent());
}

void TF1Control::BorderDialog() {
    RunFormatCellsDialog(*this, F1FormatTab::Border, DialogParent());
}

void TF1Control::PageSetupDialog(int) {
    RunPageSetupDialog(*this, DialogParent());
}

void TF1Control::PreviewDialog() {
    RunPreview(*this, DialogParent());
}

void TF1Control::PasteClipboard() {
    PasteFromClipboard(*this);
}

void TF1Control::LoadState(TStream& stream) {
    if (!stream.AtEnd())
        LoadFromBytes(stream.ReadBlock());
}

void TF1Control::SaveState(TStream& stream) {
    stream.WriteBlock(SaveToBytes());
}

void TF1Control::CloseObject() {
    if (m_view)
        m_view->CancelEdit();
    TOleControl::CloseObject();
}

} // namespace tessara::workbook
