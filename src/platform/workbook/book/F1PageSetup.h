#pragma once

#include "platform/workbook/PageSetup.h"
#include "platform/workbook/book/F1Book.h"

namespace tessara::workbook {

/// The print titles of a page setup as one reference text: rows, then columns.
QString PrintTitlesText(const TPageSetup& setup);
/// Raises for a text that names anything but whole rows and whole columns.
void SetPrintTitlesText(TPageSetup& setup, QStringView text);

/// A copy of a sheet's page setup; the attributes set on it since are those that applying it
/// changes.
class TF1PageSetup : public TInterfacedObject<IF1PageSetup> {
public:
    TF1PageSetup(const TPageSetup& setup, TPageAttributes set) : m_setup(setup), m_set(set) {}

    const TPageSetup& Setup() const { return m_setup; }
    const TPageAttributes& Changed() const { return m_changed; }

    bool IsSet(int attribute) const override;

    bool Landscape() const override { return m_setup.landscape; }
    void SetLandscape(bool on) override { Put(F1Page::Landscape, &TPageSetup::landscape, on); }
    int Scale() const override { return m_setup.scale; }
    void SetScale(int percent) override;
    int PaperSize() const override { return m_setup.paperSize; }
    void SetPaperSize(int code) override;
    int FirstPageNumber() const override { return m_setup.firstPageNumber; }
    void SetFirstPageNumber(int number) override {
        Put(F1Page::FirstPageNumber, &TPageSetup::firstPageNumber, number);
    }
    bool AutoPageNumber() const override { return m_setup.autoPageNumber; }
    void SetAutoPageNumber(bool on) override {
        Put(F1Page::AutoPageNumber, &TPageSetup::autoPageNumber, on);
    }
    double LeftMargin() const override { return m_setup.leftMargin; }
    void SetLeftMargin(double inches) override {
        PutMargin(F1Page::LeftMargin, &TPageSetup::leftMargin, inches);
    }
    double TopMargin() const override { return m_setup.topMargin; }
    void SetTopMargin(double inches) override {
        PutMargin(F1Page::TopMargin, &TPageSetup::topMargin, inches);
    }
    double RightMargin() const override { return m_setup.rightMargin; }
    void SetRightMargin(double inches) override {
        PutMargin(F1Page::RightMargin, &TPageSetup::rightMargin, inches);
    }
    double BottomMargin() const override { return m_setup.bottomMargin; }
    void SetBottomMargin(double inches) override {
        PutMargin(F1Page::BottomMargin, &TPageSetup::bottomMargin, inches);
    }
    double HeaderMargin() const override { return m_setup.headerMargin; }
    void SetHeaderMargin(double inches) override {
        PutMargin(F1Page::HeaderMargin, &TPageSetup::headerMargin, inches);
    }
    double FooterMargin() const override { return m_setup.footerMargin; }
    void SetFooterMargin(double inches) override {
        PutMargin(F1Page::FooterMargin, &TPageSetup::footerMargin, inches);
    }
    bool CenterHoriz() const override { return m_setup.centerHorizontally; }
    void SetCenterHoriz(bool on) override {
        Put(F1Page::CenterHoriz, &TPageSetup::centerHorizontally, on);
    }
    bool CenterVert() const override { return m_setup.centerVertically; }
    void SetCenterVert(bool on) override {
        Put(F1Page::CenterVert, &TPageSetup::centerVertically, on);
    }
    QString Header() const override { return m_setup.header; }
    void SetHeader(const QString& text) override { Put(F1Page::Header, &TPageSetup::header, text); }
    QString Footer() const override { return m_setup.footer; }
    void SetFooter(const QString& text) override { Put(F1Page::Footer, &TPageSetup::footer, text); }
    bool GridLines() const override { return m_setup.gridLines; }
    void SetGridLines(bool on) override { Put(F1Page::GridLines, &TPageSetup::gridLines, on); }
    bool BlackAndWhite() const override { return m_setup.blackAndWhite; }
    void SetBlackAndWhite(bool on) override {
        Put(F1Page::BlackAndWhite, &TPageSetup::blackAndWhite, on);
    }
    /// Row and column headings print together.
    bool RowHeadings() const override { return m_setup.headings; }
    void SetRowHeadings(bool on) override { Put(F1Page::RowHeadings, &TPageSetup::headings, on); }
    bool ColHeadings() const override { return m_setup.headings; }
    void SetColHeadings(bool on) override { Put(F1Page::ColHeadings, &TPageSetup::headings, on); }
    bool LeftToRight() const override { return m_setup.leftToRight; }
    void SetLeftToRight(bool on) override {
        Put(F1Page::LeftToRight, &TPageSetup::leftToRight, on);
    }
    QString PrintArea() const override;
    void SetPrintArea(const QString& reference) override;
    QString PrintTitles() const override { return PrintTitlesText(m_setup); }
    void SetPrintTitles(const QString& reference) override;

private:
    template <class T>
    void Put(int attribute, T TPageSetup::*member, T value) {
        m_setup.*member = std::move(value);
        m_set.set(attribute);
        m_changed.set(attribute);
    }
    void PutMargin(int attribute, double TPageSetup::*member, double inches);

    TPageSetup m_setup;
    TPageAttributes m_set;
    TPageAttributes m_changed;
};

} // namespace tessara::workbook
