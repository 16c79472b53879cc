#pragma once

#include "platform/com/OleControlBase.h"
#include "platform/workbook/book/F1Book.h"
#include "platform/workbook/view/BookView.h"

#include <QPointer>

namespace tessara::workbook {

/// The book as a control: the book itself, with the members that need windows. It gets its view
/// only when a container shows it.
class TF1Control : public TOleControl<TF1Book, TBookView> {
public:
    ~TF1Control() override;

    /// The view, made on first use.
    TBookView& View();
    bool HasView() const { return m_view != nullptr; }

    // IF1Book
    /// Its container hears of a change.
    void SetBackColor(int color) override;
    int DrawPage(QPainter& painter, int page) override;
    void FormatCellsDialog(int tabs) override;
    void BorderDialog() override;
    void PageSetupDialog(int pages) override;
    void PreviewDialog() override;
    void PasteClipboard() override;

    // IOleObject
    void LoadState(TStream& stream) override;
    void SaveState(TStream& stream) override;
    /// Drops the edit in progress before the view leaves its container.
    void CloseObject() override;

protected:
    TBookView& Widget() override { return View(); }
    TBookView* MadeWidget() override { return m_view; }
    QSize DefaultExtent() const override { return {400, 300}; }

private:
    QWidget* DialogParent() const;

    QPointer<TBookView> m_view;
};

} // namespace tessara::workbook
