#pragma once

#include "platform/com/OleControl.h"
#include "platform/workbook/book/F1Book.h"
#include "platform/workbook/view/BookView.h"

#include <QPointer>

namespace tessara::workbook {

/// The book as a control: the book itself, with the members that need windows. It gets its view
/// only when a container shows it.
class TF1Control : public Implements<TF1Book, IOleObject> {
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
    OleMiscFlags MiscStatus() override { return {}; }
    Ref<IOleClientSite> ClientSite() override { return m_site; }
    void SetClientSite(const Ref<IOleClientSite>& site) override { m_site = site; }
    void OnAmbientPropertyChange(DispId) override {}
    QSize Extent() override;
    bool SetExtent(QSize size) override;
    void InitNew() override {}
    void LoadState(TStream& stream) override;
    void SaveState(TStream& stream) override;
    QWidget* ActivateInPlace(QWidget& container) override;
    void UIActivate() override;
    void UIDeactivate() override;
    void OnDocWindowActivate(bool) override {}
    void CloseObject() override;
    bool TranslateAccelerator(QKeyEvent&) override { return false; }
    bool OnMnemonic(QKeyEvent&) override { return false; }
    void Draw(QPainter&, const QRect&) override {}

private:
    QWidget* DialogParent() const;

    QPointer<TBookView> m_view;
    Ref<IOleClientSite> m_site;
};

} // namespace tessara::workbook
