#pragma once

#include <QDialog>

class QButtonGroup;
class QPrinter;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tessara::print {

/// Whether page p is in a list such as "1,3-5, 8": numbers and ranges, separated by commas.
bool PageListHas(const QString& list, int page);

/// Chooses the printer, the pages, the copies and their collation.
class TfmPrintSetup : public QDialog {
public:
    /// `currentPage` is the page that the preview shows, from 1; -1 outside the preview.
    TfmPrintSetup(int currentPage, QWidget* parent = nullptr);

    /// Shows the dialog; true when the user chose to print.
    bool Run(bool currentPageEnabled);

    /// The form as the spreadsheet editor shows it: with "Свойства" for what the printer adds to
    /// the sheet's page setup (not offered for a PDF file), without the odd and even pages.
    void UseSheetOptions();

    /// Whether the choice includes page p (from 1).
    bool PageFilter(int page) const;

    QRadioButton* rb_AllPages;
    QRadioButton* rb_CurrentPage;
    QRadioButton* rb_PageNumbers;
    QLineEdit* edtPages;
    QButtonGroup* rgRange;
    QSpinBox* edtCopies;
    QCheckBox* cbDivideCopies;
    QComboBox* cboxPrinters;
    QLabel* lbStatus;
    QPushButton* bProperties;

    void done(int result) override;

private:
    void UpdateProperties();

    QWidget* m_oddEvenGroup = nullptr;
    int m_currentPage;
    QString m_shownPrinter;
};

/// "Параметры страницы" for a printer that Qt's own page dialog cannot set up, such as the PDF
/// file: the paper size and the orientation. Answers false when cancelled, leaving the printer.
bool AskPageSetup(QPrinter& printer);

/// "Свойства принтера" for a printout whose paper and orientation come from the document's own
/// page setup: two-sided printing. Answers false when cancelled, leaving the printer.
bool AskPrinterProperties(QPrinter& printer);

/// Asks for the number of copies of every open document. 0 when there are none, or cancelled.
int AskPrintAllCopies(int documentCount);

} // namespace tessara::print
