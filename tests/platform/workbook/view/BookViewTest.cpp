#include "framework/AxControlEx.h"
#include "platform/com/Activation.h"
#include "platform/workbook/view/CellPainter.h"
#include "platform/workbook/view/F1Control.h"
#include "platform/workbook/view/PagePainter.h"
#include "platform/workbook/view/SheetGeometry.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tessara::workbook {
namespace {

using namespace test;

/// A book made as its callers make it, shown alone in a window.
class BookViewTest : public WindowTest {
protected:
    BookViewTest() { Show(book, view); }

    static Ref<IF1Book> NewBook() { return CreateObject<IF1Book>(CLSID_F1Book); }

    static void Show(const Ref<IF1Book>& shown, TBookView*& into) {
        into = &dynamic_cast<TF1Control&>(*shown).View();
        into->resize(900, 600);
        Activate(*into);
    }

    QPoint At(TCellPos pos) const { return view->CellRect(pos).center(); }
    QPoint ColHeader(int col) const { return {At({1, col}).x(), view->HeaderHeight() / 2}; }
    QLineEdit* Editor() const { return view->findChild<QLineEdit*>(u"CellEditor"_s); }

    Ref<IF1Book> book = NewBook();
    TBookView* view = nullptr;
};

TEST_F(BookViewTest, TypingPutsTextsAndNumbersAndEscapeKeepsTheCell) {
    book->SetSelection(10, 3, 10, 3);
    book->SetNumberFormat(u"#,##0.00"_s);
    Click(*view, At({10, 2}));
    Type(*view, u"Итого\t12,5\n");
    EXPECT_EQ(book->Text(10, 2), u"Итого"_s);
    EXPECT_EQ(book->CellType(10, 3), F1CellType::Number);
    EXPECT_EQ(book->FormattedText(10, 3), u"12,50"_s);
    EXPECT_EQ(std::tuple(book->ActiveRow(), book->ActiveCol()), std::tuple(11, 3));
    Press(*view, u"Tab");
    EXPECT_EQ(book->ActiveCol(), 4);
    EXPECT_TRUE(view->hasFocus());

    Click(*view, At({10, 3}));
    Press(*view, u"F2");
    ASSERT_TRUE(Editor());
    EXPECT_EQ(Editor()->text(), u"12,5"_s);
    Type(*Editor(), u"99");
    Press(*view, u"Escape");
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(book->Number(10, 3), 12.5);
}

TEST_F(BookViewTest, FormulaFollowsItsCellsAndABadOneKeepsTheEditorOpen) {
    book->SetText(5, 3, u"3"_s);
    book->SetText(5, 4, u"4"_s);
    Click(*view, At({5, 5}));
    Type(*view, u"=C5*D5\n");
    EXPECT_EQ(book->Formula(5, 5), u"C5*D5"_s);
    EXPECT_EQ(book->FormattedText(5, 5), u"12"_s);
    Click(*view, At({5, 3}));
    Type(*view, u"5\n");
    EXPECT_EQ(book->FormattedText(5, 5), u"20"_s);

    dialogs.ExpectMessage(u"Ошибка"_s);
    Click(*view, At({5, 2}));
    Type(*view, u"=B5*(\n");
    ASSERT_EQ(dialogs.Messages().size(), 1);
    ASSERT_TRUE(view->IsEditing());
    EXPECT_EQ(Editor()->text(), u"=B5*("_s);
    Press(*Editor(), u"Escape");
    EXPECT_EQ(book->CellType(5, 2), F1CellType::Empty);
}

TEST_F(BookViewTest, ClicksSelectSeveralRangesAndHeadersWholeLines) {
    Click(*view, At({2, 2}));
    Click(*view, At({4, 4}), Qt::ShiftModifier);
    Click(*view, At({6, 6}), Qt::ControlModifier);
    Drag(*view, At({8, 6}), At({9, 7}), Qt::ControlModifier);
    EXPECT_EQ(book->SelectionCount(), 3);
    EXPECT_EQ(book->SelectionText(), u"$B$2:$D$4,$F$6,$F$8:$G$9"_s);

    Click(*view, ColHeader(3));
    EXPECT_EQ(book->SelectionText(), u"$C:$C"_s);
    EXPECT_EQ(book->SelStartRow(), 0);

    book->SetSelection(1, 2, 1, 4);
    const Ref<IF1CellFormat> merge = book->CellFormat();
    merge->SetMergeCells(true);
    book->SetCellFormat(merge);
    Click(*view, At({4, 4}));
    Click(*view, At({1, 3}));
    EXPECT_EQ(book->SelectionText(), u"$B$1:$D$1"_s);
    EXPECT_EQ(view->CellRect({1, 3}), view->CellRect({1, 2}));
}

TEST_F(BookViewTest, DraggedEdgesResizeAndANullRowHides) {
    std::map<DispId, int> events;
    const auto sink = MakeRef<TEventSink>();
    for (const DispId event : {F1BookEvent::Change, F1BookEvent::FormatChange})
        sink->On(event, [&events, event](std::span<Variant>) {
            ++events[event];
            return Variant();
        });
    const TEventConnection connection(Ref<IUnknown>(book), IF1BookEvents::Iid, sink);
    const int before = book->ColWidth(3);
    const QRect c = view->CellRect({1, 3});
    const int edge = c.right() + 1;
    Drag(*view, {edge, view->HeaderHeight() / 2}, {edge + 45, view->HeaderHeight() / 2});
    EXPECT_NEAR(book->ColWidth(3), before + 45 * 15, 30);
    EXPECT_EQ(events, (std::map<DispId, int>{{F1BookEvent::FormatChange, 1}}));

    const QRect row = view->CellRect({4, 1});
    const int bottom = row.bottom() + 1;
    Drag(*view, {view->HeaderWidth() / 2, bottom}, {view->HeaderWidth() / 2, row.top() - 5});
    EXPECT_TRUE(book->RowHidden(4));
    EXPECT_TRUE(view->CellRect({4, 1}).isEmpty());
}

TEST_F(BookViewTest, FormatDialogFramesAndBoldensAndItsMaskLimitsTheTabs) {
    book->SetSelection(4, 2, 4, 5);
    dialogs.Handle([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Формат ячеек"_s);
        auto& tabs = Find<QTabWidget>(dialog, u"pcFormat");
        EXPECT_EQ(tabs.count(), 5);
        for (int tab = 0; tab < tabs.count(); ++tab) {
            tabs.setCurrentIndex(tab);
            SavePicture(dialog, u"FormatCells%1"_s.arg(tab));
        }
        Find<QCheckBox>(dialog, u"chkBold").setChecked(true);
        Find<QCheckBox>(dialog, u"chkOutline").setChecked(true);
        Trigger(dialog, u"btOk");
    });
    book->FormatCellsDialog(F1FormatTab::All);
    const TSheet& sheet = dynamic_cast<TF1Control&>(*book).Sheet();
    EXPECT_TRUE(sheet.Format({4, 3}).font.bold);
    EXPECT_EQ(sheet.Format({4, 2}).borders[LeftSide].style, LineStyle::Thin);
    EXPECT_EQ(sheet.Format({4, 3}).borders[TopSide].style, LineStyle::Thin);
    EXPECT_EQ(sheet.Format({4, 3}).borders[LeftSide].style, LineStyle::None);
    EXPECT_EQ(sheet.Format({4, 5}).borders[RightSide].style, LineStyle::Thin);

    dialogs.Handle([](QWidget& dialog) {
        auto& tabs = Find<QTabWidget>(dialog, u"pcFormat");
        EXPECT_EQ(tabs.count(), 1);
        EXPECT_EQ(tabs.tabText(0), u"Число"_s);
        Retype(Find<QLineEdit>(dialog, u"edMask"), u"0.000");
        Trigger(dialog, u"btCancel");
    });
    book->FormatCellsDialog(F1FormatTab::Number);
    EXPECT_EQ(book->NumberFormat(), u"General"_s);
}

TEST_F(BookViewTest, PageSetupDialogSetsOnlyWhatWasChosen) {
    dialogs.Handle([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Параметры страницы"_s);
        auto& tabs = Find<QTabWidget>(dialog, u"pcPageSetup");
        for (int tab = 0; tab < tabs.count(); ++tab) {
            tabs.setCurrentIndex(tab);
            SavePicture(dialog, u"PageSetup%1"_s.arg(tab));
        }
        // Captions show their mnemonics underlined, and the hint its codes as they are typed.
        std::map<QString, QString> buddies;
        QString hint;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->buddy())
                buddies[label->text()] = label->buddy()->objectName();
            else if (label->text().contains(u"номер страницы"))
                hint = label->text();
        }
        EXPECT_EQ(buddies[u"&Левое:"_s], u"edLeft");
        EXPECT_EQ(buddies[u"Верхний &колонтитул:"_s], u"edHeaderMargin");
        EXPECT_EQ(buddies[u"&Верхний колонтитул:"_s], u"edHeader");
        EXPECT_TRUE(hint.startsWith(u"&P — номер страницы, &N — число страниц"))
            << hint.toStdString();
        Find<QRadioButton>(dialog, u"rbLandscape").setChecked(true);
        Retype(Find<QLineEdit>(dialog, u"edHeader"), u"Страница &P из &N");
        Trigger(dialog, u"btOk");
    });
    book->PageSetupDialog(0x7FFFFFFF);
    const Ref<IF1PageSetup> setup = book->PageSetup();
    EXPECT_TRUE(setup->Landscape());
    EXPECT_EQ(setup->Header(), u"Страница &P из &N"_s);
    for (int attribute = 0; attribute < F1Page::Count; ++attribute)
        EXPECT_EQ(setup->IsSet(attribute),
                  attribute == F1Page::Landscape || attribute == F1Page::Header)
            << attribute;
}

TEST_F(BookViewTest, ClipboardCarriesCellsBetweenBooksAndTextWithOthers) {
    book->SetText(2, 2, u"Имя"_s);
    book->SetText(2, 3, u"12,5"_s);
    book->SetFormula(2, 4, u"C2*2"_s);
    book->SetSelection(3, 2, 3, 3);
    const Ref<IF1CellFormat> merge = book->CellFormat();
    merge->SetMergeCells(true);
    book->SetCellFormat(merge);
    book->SetSelection(2, 2, 2, 2);
    const Ref<IF1CellFormat> bold = book->CellFormat();
    bold->SetFontBold(true);
    book->SetCellFormat(bold);
    book->SetSelection(2, 2, 4, 4);
    Press(*view, u"Ctrl+X");
    EXPECT_EQ(QApplication::clipboard()->text(), u"Имя\t12,5\t25\n\t\t\n\t\t\n"_s);

    const Ref<IF1Book> other = NewBook();
    other->SetSelection(10, 5, 10, 5);
    other->PasteClipboard();
    EXPECT_EQ(other->Formula(10, 7), u"F10*2"_s);
    EXPECT_EQ(other->Number(10, 7), 25);
    other->SetSelection(11, 6, 11, 6);
    EXPECT_EQ(other->SelectionText(), u"$E$11:$F$11"_s);
    other->SetSelection(10, 5, 10, 5);
    EXPECT_TRUE(other->CellFormat()->FontBold());
    EXPECT_EQ(book->CellType(2, 2), F1CellType::Empty);

    QApplication::clipboard()->setText(u"1 234,50\tтекст\r\n7\r\n"_s);
    other->SetSelection(20, 1, 20, 1);
    other->PasteClipboard();
    EXPECT_EQ(other->Number(20, 1), 1234.5);
    EXPECT_EQ(other->Text(20, 2), u"текст"_s);
    EXPECT_EQ(other->Number(21, 1), 7);

    other->SetSelection(65536, 1, 65536, 1);
    EXPECT_THROW(other->PasteClipboard(), Exception);
    EXPECT_EQ(other->CellType(65536, 1), F1CellType::Empty);
}

TEST_F(BookViewTest, FullSheetReachesItsEndAtOnce) {
    auto& control = dynamic_cast<TF1Control&>(*book);
    for (int row = 1; row <= MaxRows; ++row)
        control.Sheet().SetValue({row, 1}, double(row));
    control.Announce(ContentsChanged);
    Click(*view, At({1, 1}));
    Press(*view, u"Ctrl+End");
    EXPECT_EQ(book->ActiveRow(), MaxRows);
    EXPECT_TRUE(view->viewport()->rect().contains(view->CellRect({MaxRows, 1})));
    Type(*view, u"42\n");
    EXPECT_EQ(book->Number(MaxRows, 1), 42);
}

TEST_F(BookViewTest, CellsShowTheirFillAndSeveralSheetsGetTabs) {
    book->SetSelection(3, 3, 3, 3);
    const Ref<IF1CellFormat> fill = book->CellFormat();
    fill->SetPatternStyle(1);
    fill->SetPatternFgColor(0x0000FF);
    book->SetCellFormat(fill);
    book->SetSelection(1, 1, 1, 1);
    Settle();
    const QImage picture = view->viewport()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(view->CellRect({3, 3}).center()), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(view->CellRect({3, 4}).center()), QColor(Qt::white));

    EXPECT_FALSE(Find<QWidget>(*view, u"SheetTabs").isVisible());
    book->SetSheetCount(2);
    Settle();
    EXPECT_TRUE(view->findChild<QWidget*>(u"SheetTabs"_s)->isVisible());
    SavePicture(*view, u"BookView"_s);
}

/// The smallest rectangle that holds the dark pixels of `area`; empty without any.
QRect InkIn(const QImage& image, const QRect& area) {
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

TEST_F(BookViewTest, TurnedTextsStandAsTheirFormatSaysOnScreenAndOnPaper) {
    auto& control = dynamic_cast<TF1Control&>(*book);
    book->SetColWidth(2, 3000);
    book->SetRowHeight(2, 3000);
    book->SetText(2, 2, u"Заголовок"_s);
    const struct {
        quint8 rotation;
        bool tall;
    } cases[] = {{0, false}, {90, true}, {180, true}, {255, true}};
    for (const auto& each : cases) {
        TCellFormat format = control.Sheet().Format({2, 2});
        format.rotation = each.rotation;
        control.Sheet().SetFormat(TCellRange::Cell({2, 2}), format);
        view->viewport()->update();
        Settle();
        SavePicture(*view, u"TurnedText%1"_s.arg(each.rotation));
        const QRect cell = view->CellRect({2, 2});
        const QRect screen = InkIn(view->viewport()->grab().toImage(), cell.adjusted(2, 2, -2, -2));

        QImage page(QSize(827, 1169), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        book->DrawPage(painter, 1);
        painter.end();
        const QRect paper = InkIn(page, page.rect().adjusted(0, 40, 0, -40));
        for (const QRect& ink : {screen, paper}) {
            SCOPED_TRACE(testing::Message() << "rotation " << int(each.rotation)
                                            << (&ink == &screen ? " on screen" : " on paper"));
            ASSERT_FALSE(ink.isEmpty());
            EXPECT_EQ(ink.height() > ink.width(), each.tall);
        }
        // Turned, the text keeps to the bottom of its cell as a level one does.
        EXPECT_LT(cell.bottom() - screen.bottom(), screen.top() - cell.top()) << int(each.rotation);
    }
}

TEST(BookControlTest, ContainerShowsTheBookAndABookWithoutOneHasNoWindow) {
    const Ref<IF1Book> shown = CreateObject<IF1Book>(CLSID_F1Book);
    const Ref<IF1Book> scratch = CreateObject<IF1Book>(CLSID_F1Book);
    QWidget form;
    auto* host = CreateAxControl(&form, shown);
    ASSERT_TRUE(host);
    (new QVBoxLayout(&form))->addWidget(host);
    form.resize(600, 400);
    Activate(form);
    EXPECT_TRUE(dynamic_cast<TF1Control&>(*shown).HasView());
    EXPECT_TRUE(form.findChild<TBookView*>());
    EXPECT_FALSE(dynamic_cast<TF1Control&>(*scratch).HasView());
    scratch->SetText(1, 1, u"1"_s);
    EXPECT_FALSE(dynamic_cast<TF1Control&>(*scratch).HasView());
}

TEST(BookControlTest, PagesFollowBreaksAndDrawTheirCells) {
    const Ref<IF1Book> book = CreateObject<IF1Book>(CLSID_F1Book);
    for (int row = 1; row <= 6; ++row)
        book->SetText(row, 1, u"Строка %1"_s.arg(row));
    book->AddRowPageBreak(4);
    QImage empty(QSize(827, 1169), QImage::Format_RGB32);
    empty.fill(Qt::white);
    QImage page = empty;
    QPainter painter(&page);
    EXPECT_EQ(book->DrawPage(painter, 1), 2);
    painter.end();
    EXPECT_NE(page, empty);
    QImage none = empty;
    QPainter nothing(&none);
    EXPECT_EQ(book->DrawPage(nothing, 3), 2);
    nothing.end();
    EXPECT_EQ(none, empty);

    // Headings and black and white change the picture, not the pages.
    const Ref<IF1PageSetup> setup = book->PageSetup();
    setup->SetRowHeadings(true);
    setup->SetBlackAndWhite(true);
    book->SetPageSetup(setup);
    QImage headed = empty;
    QPainter withHeadings(&headed);
    EXPECT_EQ(book->DrawPage(withHeadings, 1), 2);
    withHeadings.end();
    EXPECT_NE(headed, page);

    book->SetText(300, 20, u"далеко"_s);
    const TPageLayout layout = LayOutPages(dynamic_cast<TF1Control&>(*book));
    EXPECT_GT(layout.rowSpans.size(), 2u);
    EXPECT_GT(layout.colSpans.size(), 1u);
    EXPECT_EQ(layout.rowSpans[0].last, 3);
}

TEST(BookControlTest, TextsLaidOutOnceForAPageDrawAsTextsLaidOutEachTime) {
    const Ref<IF1Book> book = CreateObject<IF1Book>(CLSID_F1Book);
    // Repeated texts in every alignment and two fonts, a number, a coloured text, one with a
    // trailing space, and a filled cell between thick borders that its neighbours' lines cross;
    // the texts that fit are drawn unclipped only when their layouts are kept.
    const QString texts[] = {u"Текст 12"_s, u"Текст 12"_s, u"1234.5"_s, u"Итог "_s, u"Wj, Щу"_s};
    for (int row = 1; row <= 6; ++row) {
        for (int col = 1; col <= 5; ++col)
            book->SetText(row, col, texts[(row + col) % 5]);
        book->SetSelection(row, 1, row, 5);
        const Ref<IF1CellFormat> format = book->CellFormat();
        format->SetHorizontalAlignment(1 + row % 4);
        format->SetVerticalAlignment(1 + row % 3);
        book->SetCellFormat(format);
    }
    const auto format = [&](const TCellRange& range, const auto& change) {
        book->SetSelection(range.top, range.left, range.bottom, range.right);
        const Ref<IF1CellFormat> cells = book->CellFormat();
        change(*cells);
        book->SetCellFormat(cells);
    };
    format({2, 2, 3, 3}, [](IF1CellFormat& cells) {
        cells.SetFontBold(true);
        cells.SetFontSize(14);
        cells.SetFontColor(0x0000FF);
    });
    format({3, 3, 3, 3}, [](IF1CellFormat& cells) {
        cells.SetPatternStyle(1);
        cells.SetPatternFgColor(0x00FFFF);
    });
    book->SetSelection(2, 2, 4, 4);
    book->SetBorders(3, -1, -1, -1, -1, -1, 0xFF0000, F1ColorKeep, F1ColorKeep, F1ColorKeep,
                     F1ColorKeep);
    const TSheet& sheet = dynamic_cast<TF1Control&>(*book).Sheet();
    // At a printer's resolution, where a glyph's place is finer than a screen pixel.
    const auto draw = [&](bool keep) {
        QImage image(QSize(1600, 800), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(600 / 96.0, 600 / 96.0);
        TCellPainter cells;
        cells.SetKeepLayouts(keep);
        for (int pass = 0; pass < 2; ++pass) {
            for (int row = 1; row <= 6; ++row) {
                // Widths from too narrow to wide enough, so that some texts just fit.
                int x = 0;
                for (int col = 1; col <= 5; ++col, x += 36 + 6 * col) {
                    const QRect cell(x, (row - 1) * 20 + pass * 4, 42 + 6 * col, 20);
                    cells.DrawCell(painter, sheet, {row, col}, cell, cell);
                }
            }
        }
        return image;
    };
    const QImage kept = draw(true);
    EXPECT_EQ(kept, draw(false));
    QImage blank(kept.size(), kept.format());
    blank.fill(Qt::white);
    EXPECT_NE(kept, blank);
}

TEST(BookControlTest, OnPaperATextStopsAtItsCellsEdgeAndAShortOneIsWhole) {
    const Ref<IF1Book> book = CreateObject<IF1Book>(CLSID_F1Book);
    auto& control = dynamic_cast<TF1Control&>(*book);
    const QString longText = u"Очень длинный текст, который не помещается в ячейку"_s;
    const struct {
        QString a1;
        QString a2;
    } cases[] = {{longText, u"ab"_s}, {u"ab"_s, longText}};
    // The page is drawn on the image's whole size: A4 at 96 dots per inch, a little enlarged.
    const QSize size(827, 1169);
    const double sx = size.width() / (8.27 * 96);
    const double sy = size.height() / (11.69 * 96);
    const int colWidth = ColPixels(control.Sheet().Cols().Size(1), control.DigitWidth());
    const int top = int(control.Sheet().PageSetup().topMargin * 96 * sy) + 1;
    const int rowHeight = int(RowPixels(control.Sheet().Rows().Size(1), 0) * sy) - 1;
    const int left = int(control.Sheet().PageSetup().leftMargin * 96 * sx);
    const int edge = int((control.Sheet().PageSetup().leftMargin * 96 + colWidth) * sx) + 1;
    for (const auto& each : cases) {
        book->SetText(1, 1, each.a1);
        book->SetText(2, 1, each.a2);
        QImage page(size, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        book->DrawPage(painter, 1);
        painter.end();
        // The rightmost inked pixel of each row's band.
        const auto rightmost = [&](int row) {
            int found = -1;
            const int from = top + int((row - 1) * rowHeight);
            for (int y = from; y < from + rowHeight; ++y)
                for (int x = 0; x < page.width(); ++x)
                    if (qGray(page.pixel(x, y)) < 128)
                        found = std::max(found, x);
            return found;
        };
        for (const int row : {1, 2}) {
            const int inked = rightmost(row);
            EXPECT_GT(inked, left) << "row " << row << " shows its text";
            EXPECT_LE(inked, edge) << "row " << row << " stays in its cell";
        }
        EXPECT_GT(rightmost(each.a1 == longText ? 1 : 2), rightmost(each.a1 == longText ? 2 : 1))
            << "the long text fills its cell";
    }
}

/// The width of what a page of a book with `text` in A1 draws, in pixels of the page.
int InkWidthOfPage(const QString& text, const QString& besideIt = {}) {
    const Ref<IF1Book> book = CreateObject<IF1Book>(CLSID_F1Book);
    book->SetText(1, 1, text);
    book->SetText(2, 8, u" "_s); // the page reaches column H
    if (!besideIt.isEmpty())
        book->SetText(1, 3, besideIt);
    QImage page(QSize(827, 1169), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    book->DrawPage(painter, 1);
    painter.end();
    int left = page.width(), right = -1;
    for (int y = 0; y < page.height() / 4; ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right - left;
}

TEST(BookControlTest, ATextRunsOverEmptyNeighboursOnPaperAsOnScreen) {
    const int fits = InkWidthOfPage(u"ШШШ"_s);
    ASSERT_GT(fits, 0);
    // Forty letters need several columns; B1 is empty, so the text goes on over it.
    const QString longText = QString(40, u'Ш');
    EXPECT_GT(InkWidthOfPage(longText), 5 * fits);
    // C1 holds a value: the text stops before it, and C1's own text shows.
    const int stopped = InkWidthOfPage(longText, u"Я"_s);
    EXPECT_LT(stopped, InkWidthOfPage(longText));
}

TEST(BookControlTest, HeadersTakeTheirPartsAndNumbers) {
    const struct {
        QString text;
        std::array<QString, 3> parts;
    } cases[] = {
        {u"Страница &P из &N"_s, {u""_s, u"Страница 2 из 5"_s, u""_s}},
        {u"&LОтчёт&R&A"_s, {u"Отчёт"_s, u""_s, u"Лист"_s}},
        {u"&C&\"Times New Roman,Regular\"&12Page &P&&"_s, {u""_s, u"Page 2&"_s, u""_s}},
        {u"&B&IЖирный&"_s, {u""_s, u"Жирный&"_s, u""_s}},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(HeaderParts(entry.text, 2, 5, u"Лист"_s), entry.parts)
            << entry.text.toStdString();
}

/// report.xls was saved by LibreOffice Calc: a merged title with a fill, framed headers with
/// wrapped captions, a hidden column D, "#,##0.00" sums, a thick total and a break before row 6.
TEST_F(BookViewTest, BookReadFromAFileLooksAsItWasSaved) {
    EXPECT_EQ(book->ReadFile(SourcePath(u"tests/platform/workbook/view/report.xls"_s)), 1);
    Settle();
    EXPECT_EQ(book->SheetName(1), u"Отчёт"_s);
    EXPECT_EQ(book->Text(1, 2), u"Ведомость расходов"_s);
    EXPECT_EQ(view->CellRect({1, 3}), view->CellRect({1, 2}));
    EXPECT_EQ(book->FormattedText(5, 3), u"3\u00A0456,79"_s);
    EXPECT_EQ(book->Formula(6, 3), u"SUM(C4:C5)"_s) << book->CellType(6, 3);
    EXPECT_TRUE(book->ColHidden(4));
    EXPECT_TRUE(view->CellRect({3, 4}).isEmpty());
    EXPECT_EQ(book->NextRowPageBreak(1), 6);
    book->SetSelection(3, 2, 3, 2);
    const Ref<IF1CellFormat> header = book->CellFormat();
    EXPECT_TRUE(header->WordWrap());
    EXPECT_TRUE(header->FontBold());
    EXPECT_EQ(header->BorderStyle(F1Side::Left), 1);
    book->SetSelection(6, 3, 6, 3);
    EXPECT_EQ(book->CellFormat()->BorderStyle(F1Side::Bottom), 5);

    book->SetSelection(10, 10, 10, 10);
    Settle();
    const QImage picture = view->viewport()->grab().toImage();
    const QRect title = view->CellRect({1, 2});
    EXPECT_EQ(picture.pixelColor(title.left() + 3, title.top() + 3), QColor(0xFF, 0xFF, 0x99));
    const QRect head = view->CellRect({3, 2});
    EXPECT_EQ(picture.pixelColor(head.left() + 3, head.top() + 3), QColor(0xCC, 0xFF, 0xCC));
    SavePicture(*view, u"ReadBook"_s);

    const QString path = WriteTempFile(u"report.xls"_s, "\xD0\xCF\x11\xE0 damaged");
    try {
        book->ReadFile(path);
        ADD_FAILURE() << "a damaged file was read";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().contains(path)) << error.Message().toStdString();
    }
    EXPECT_EQ(book->Text(1, 2), u"Ведомость расходов"_s);
}

} // namespace
} // namespace tessara::workbook
