#pragma once

#include "platform/api/F1Book.h"
#include "sheet/print/Painter.h"

class QPrinter;

namespace tessara::sheet {

/// Gives a book that has no printer yet the program's current printer and a copy of its settings.
void AssignPrinterToBook(IF1Book& book);

/// Sets the printer's paper and orientation from the book's page setup, and answers whether the
/// printer prints both sides. Best effort: what cannot be read is left as it was.
bool AdjustPrinterFromBook(QPrinter& printer, IF1Book& book);

/// The pages of a list such as "3-4, 1" in the order given, within 1 to `pageCount`; a reversed
/// range gives nothing. Empty when the list is no page list.
std::optional<std::vector<int>> ParsePageList(const QString& list, int pageCount);

/// The pages of a book's active sheet, for the preview. The one extra command is the page setup.
class TF1Painter : public TPainter {
public:
    TF1Painter(Ref<IF1Book> book, Ref<IUnknown> outer = {});

    /// Called before the page-setup dialog, so that other windows showing the book refresh.
    std::function<void(const QString& caption)> onWindowRefresh;
    /// The document's name, which its printed job and PDF file bear.
    QString documentName;

    /// The page last drawn; 0 before the first.
    int CurrentPage() const { return m_currentPage; }
    const Ref<IF1Book>& Book() const { return m_book; }

    void Print() override;
    int ExecCommand(int index) override;
    int PaintPage(int page, QPainter& painter) override;
    TPrinterBinding GetPrinter() override;
    TPainterCommand GetCommand(int index) override;
    void PrepareToPrint() override;

private:
    Ref<IF1Book> m_book;
    int m_currentPage = 0;
};

/// One print of a painter's pages: which pages, how many copies, collated or not.
class TF1Print {
public:
    enum class Range { All, Current, List };

    explicit TF1Print(Ref<IPainter> painter) : m_painter(std::move(painter)) {}

    /// The document's name, which the printed job and a PDF file bear.
    QString documentName;

    int copies = 1;
    bool collate = true;
    Range range = Range::All;
    QString pageList;
    int currentPage = 1;

    void ResetOptions();
    /// Asks with "Печать..." first when `askUser`; prints to the program's current printer.
    void Print(bool askUser, IF1Book* book);
    bool ShowPrintDialog();
    /// Answers the number of page images sent. An invalid page list warns and prints nothing.
    int DoPrint(QPrinter& printer, IF1Book* book);

private:
    Ref<IPainter> m_painter;
};

} // namespace tessara::sheet
