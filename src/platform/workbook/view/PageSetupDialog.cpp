#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "platform/workbook/book/F1PageSetup.h"
#include "platform/workbook/view/BookDialogs.h"
#include "platform/workbook/view/PagePainter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace tessara::workbook {

namespace {

constexpr double CmPerInch = 2.54;

const std::pair<int, QString> PaperNames[] = {
    {9, u"A4 (210 × 297 мм)"_s},  {8, u"A3 (297 × 420 мм)"_s},    {11, u"A5 (148 × 210 мм)"_s},
    {13, u"B5 (182 × 257 мм)"_s}, {1, u"Letter (8,5 × 11 in)"_s}, {5, u"Legal (8,5 × 14 in)"_s},
};

QDoubleSpinBox* MarginBox(QStringView name, double inches) {
    auto* box = Make<QDoubleSpinBox>(name);
    box->setRange(0, 20);
    box->setDecimals(2);
    box->setSingleStep(0.1);
    box->setSuffix(u" см"_s);
    box->setValue(inches * CmPerInch);
    return box;
}

class TPageSetupDialog : public QDialog {
public:
    TPageSetupDialog(TF1Book& book, QWidget* parent)
        : QDialog(parent), m_book(book),
          m_setup(dynamic_cast<TF1PageSetup*>(book.PageSetup().Get())) {
        setObjectName(u"PageSetupDialog"_s);
        setWindowTitle(u"Параметры страницы"_s);
        const TPageSetup& setup = m_setup->Setup();
        auto* pages = Make<QTabWidget>(u"pcPageSetup");
        pages->addTab(PaperPage(setup), u"Страница"_s);
        pages->addTab(MarginPage(setup), u"Поля"_s);
        pages->addTab(HeaderPage(setup), u"Колонтитулы"_s);
        pages->addTab(SheetPage(setup), u"Лист"_s);
        Column{pages, OkCancel{}}.AttachTo(this);
        setMinimumWidth(520);
    }

    void accept() override {
        Apply();
        QDialog::accept();
    }

private:
    QWidget* PaperPage(const TPageSetup& setup) {
        rbPortrait = Make<QRadioButton>(u"rbPortrait", u"&Книжная"_s);
        rbLandscape = Make<QRadioButton>(u"rbLandscape", u"&Альбомная"_s);
        (setup.landscape ? rbLandscape : rbPortrait)->setChecked(true);
        edScale = Make<QSpinBox>(u"edScale");
        edScale->setRange(10, 400);
        edScale->setSuffix(u" %"_s);
        edScale->setValue(setup.scale);
        cbPaper = Make<QComboBox>(u"cbPaper");
        for (const auto& [code, name] : PaperNames)
            cbPaper->addItem(name, code);
        if (cbPaper->findData(setup.paperSize) < 0)
            cbPaper->addItem(u"Размер %1"_s.arg(setup.paperSize), setup.paperSize);
        cbPaper->setCurrentIndex(cbPaper->findData(setup.paperSize));
        chkAutoNumber = Make<QCheckBox>(u"chkAutoNumber", u"Ну&мерация с 1"_s);
        chkAutoNumber->setChecked(setup.autoPageNumber);
        edFirstNumber = Make<QSpinBox>(u"edFirstNumber");
        edFirstNumber->setRange(-32768, 32767);
        edFirstNumber->setValue(setup.firstPageNumber);
        edFirstNumber->setEnabled(!setup.autoPageNumber);
        Connect(chkAutoNumber, &QCheckBox::toggled, this,
                [this](bool on) { edFirstNumber->setEnabled(!on); });
        rbDownFirst = Make<QRadioButton>(u"rbDownFirst", u"&Вниз, затем вправо"_s);
        rbAcrossFirst = Make<QRadioButton>(u"rbAcrossFirst", u"В&право, затем вниз"_s);
        (setup.leftToRight ? rbAcrossFirst : rbDownFirst)->setChecked(true);
        return Column{Group{u"Ориентация"_s, Row{rbPortrait, rbLandscape, Stretch{}}},
                      Form{{u"&Масштаб:"_s, edScale},
                           {u"&Размер бумаги:"_s, cbPaper},
                           {u"&Первая страница:"_s, edFirstNumber}},
                      chkAutoNumber,
                      Group{u"Порядок страниц"_s, Column{rbDownFirst, rbAcrossFirst}}, Stretch{}}
            .ToWidget();
    }

    QWidget* MarginPage(const TPageSetup& setup) {
        edLeft = MarginBox(u"edLeft", setup.leftMargin);
        edRight = MarginBox(u"edRight", setup.rightMargin);
        edTop = MarginBox(u"edTop", setup.topMargin);
        edBottom = MarginBox(u"edBottom", setup.bottomMargin);
        edHeaderMargin = MarginBox(u"edHeaderMargin", setup.headerMargin);
        edFooterMargin = MarginBox(u"edFooterMargin", setup.footerMargin);
        chkCenterHoriz = Make<QCheckBox>(u"chkCenterHoriz", u"&горизонтально"_s);
        chkCenterHoriz->setChecked(setup.centerHorizontally);
        chkCenterVert = Make<QCheckBox>(u"chkCenterVert", u"в&ертикально"_s);
        chkCenterVert->setChecked(setup.centerVertically);
        return Column{
            Grid{{u"&Левое:"_s, edLeft, u"&Правое:"_s, edRight},
                 {u"&Верхнее:"_s, edTop, u"&Нижнее:"_s, edBottom},
                 {u"Верхний &колонтитул:"_s, edHeaderMargin, u"Нижний к&олонтитул:"_s,
                  edFooterMargin}},
            Group{u"Центрировать на странице"_s, Row{chkCenterHoriz, chkCenterVert, Stretch{}}},
            Stretch{}}
            .ToWidget();
    }

    QWidget* HeaderPage(const TPageSetup& setup) {
        edHeader = Make<QLineEdit>(u"edHeader");
        edHeader->setText(setup.header);
        edFooter = Make<QLineEdit>(u"edFooter");
        edFooter->setText(setup.footer);
        edHeader->setMinimumWidth(320);
        return Column{
            Form{{u"&Верхний колонтитул:"_s, edHeader}, {u"&Нижний колонтитул:"_s, edFooter}},
            u"&P — номер страницы, &N — число страниц, &D — дата, &A — имя листа; "
            u"&L, &C и &R начинают левую, среднюю и правую части."_s,
            Stretch{}}
            .ToWidget();
    }

    QWidget* SheetPage(const TPageSetup& setup) {
        edPrintArea = Make<QLineEdit>(u"edPrintArea");
        edPrintArea->setText(m_setup->PrintArea());
        edPrintTitles = Make<QLineEdit>(u"edPrintTitles");
        edPrintTitles->setText(m_setup->PrintTitles());
        chkGridLines = Make<QCheckBox>(u"chkGridLines", u"&Сетка"_s);
        chkGridLines->setChecked(setup.gridLines);
        chkBlackAndWhite = Make<QCheckBox>(u"chkBlackAndWhite", u"&Черно-белая"_s);
        chkBlackAndWhite->setChecked(setup.blackAndWhite);
        chkHeadings = Make<QCheckBox>(u"chkHeadings", u"&Заголовки строк и столбцов"_s);
        chkHeadings->setChecked(setup.headings);
        return Column{Form{{u"&Выводить на печать диапазон:"_s, edPrintArea},
                           {u"Печатать на каждой &странице:"_s, edPrintTitles}},
                      Group{u"Печать"_s, Column{chkGridLines, chkBlackAndWhite, chkHeadings}},
                      Stretch{}}
            .ToWidget();
    }

    /// Gives the copy the values that the user changed, checking the references first, and
    /// hands it to the book once.
    void Apply() {
        const TPageSetup shown = m_setup->Setup();
        const QString area = m_setup->PrintArea();
        const QString titles = m_setup->PrintTitles();
        TF1PageSetup& setup = *m_setup;
        if (edPrintArea->text().trimmed() != area)
            setup.SetPrintArea(edPrintArea->text());
        if (edPrintTitles->text().trimmed() != titles)
            setup.SetPrintTitles(edPrintTitles->text());
        if (rbLandscape->isChecked() != shown.landscape)
            setup.SetLandscape(rbLandscape->isChecked());
        if (edScale->value() != shown.scale)
            setup.SetScale(edScale->value());
        if (cbPaper->currentData().toInt() != shown.paperSize)
            setup.SetPaperSize(cbPaper->currentData().toInt());
        if (chkAutoNumber->isChecked() != shown.autoPageNumber)
            setup.SetAutoPageNumber(chkAutoNumber->isChecked());
        if (edFirstNumber->value() != shown.firstPageNumber)
            setup.SetFirstPageNumber(edFirstNumber->value());
        if (rbAcrossFirst->isChecked() != shown.leftToRight)
            setup.SetLeftToRight(rbAcrossFirst->isChecked());
        const auto margin = [](QDoubleSpinBox* box, double inches, auto set) {
            if (std::abs(box->value() - inches * CmPerInch) > 0.0051)
                set(box->value() / CmPerInch);
        };
        margin(edLeft, shown.leftMargin, [&](double v) { setup.SetLeftMargin(v); });
        margin(edRight, shown.rightMargin, [&](double v) { setup.SetRightMargin(v); });
        margin(edTop, shown.topMargin, [&](double v) { setup.SetTopMargin(v); });
        margin(edBottom, shown.bottomMargin, [&](double v) { setup.SetBottomMargin(v); });
        margin(edHeaderMargin, shown.headerMargin, [&](double v) { setup.SetHeaderMargin(v); });
        margin(edFooterMargin, shown.footerMargin, [&](double v) { setup.SetFooterMargin(v); });
        if (chkCenterHoriz->isChecked() != shown.centerHorizontally)
            setup.SetCenterHoriz(chkCenterHoriz->isChecked());
        if (chkCenterVert->isChecked() != shown.centerVertically)
            setup.SetCenterVert(chkCenterVert->isChecked());
        if (edHeader->text() != shown.header)
            setup.SetHeader(edHeader->text());
        if (edFooter->text() != shown.footer)
            setup.SetFooter(edFooter->text());
        if (chkGridLines->isChecked() != shown.gridLines)
            setup.SetGridLines(chkGridLines->isChecked());
        if (chkBlackAndWhite->isChecked() != shown.blackAndWhite)
            setup.SetBlackAndWhite(chkBlackAndWhite->isChecked());
        if (chkHeadings->isChecked() != shown.headings) {
            setup.SetRowHeadings(chkHeadings->isChecked());
            setup.SetColHeadings(chkHeadings->isChecked());
        }
        m_book.SetPageSetup(m_setup);
    }

    TF1Book& m_book;
    Ref<TF1PageSetup> m_setup;
    QRadioButton* rbPortrait = nullptr;
    QRadioButton* rbLandscape = nullptr;
    QSpinBox* edScale = nullptr;
    QComboBox* cbPaper = nullptr;
    QCheckBox* chkAutoNumber = nullptr;
    QSpinBox* edFirstNumber = nullptr;
    QRadioButton* rbDownFirst = nullptr;
    QRadioButton* rbAcrossFirst = nullptr;
    QDoubleSpinBox* edLeft = nullptr;
    QDoubleSpinBox* edRight = nullptr;
    QDoubleSpinBox* edTop = nullptr;
    QDoubleSpinBox* edBottom = nullptr;
    QDoubleSpinBox* edHeaderMargin = nullptr;
    QDoubleSpinBox* edFooterMargin = nullptr;
    QCheckBox* chkCenterHoriz = nullptr;
    QCheckBox* chkCenterVert = nullptr;
    QLineEdit* edHeader = nullptr;
    QLineEdit* edFooter = nullptr;
    QLineEdit* edPrintArea = nullptr;
    QLineEdit* edPrintTitles = nullptr;
    QCheckBox* chkGridLines = nullptr;
    QCheckBox* chkBlackAndWhite = nullptr;
    QCheckBox* chkHeadings = nullptr;
};

} // namespace

bool RunPageSetupDialog(TF1Book& book, QWidget*) {
    const TModal<TPageSetupDialog> dialog(book);
    return dialog.Execute();
}

void RunPreview(TF1Book& book, QWidget*) {
    QPrinter printer;
    const TPageSetup& setup = book.Sheet().PageSetup();
    const QSizeF inches = PaperInches(setup.paperSize);
    printer.setPageSize(QPageSize(inches, QPageSize::Inch));
    printer.setPageOrientation(setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(true);
    const TModal<QPrintPreviewDialog> dialog(&printer);
    Connect(dialog.Get(), &QPrintPreviewDialog::paintRequested, dialog.Get(),
            [&book](QPrinter* target) {
                QPainter painter(target);
                const int count = DrawBookPage(book, painter, 1);
                for (int page = 2; page <= count; ++page) {
                    target->newPage();
                    DrawBookPage(book, painter, page);
                }
            });
    dialog.Execute();
}

} // namespace tessara::workbook
