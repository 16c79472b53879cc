#include "platform/print/PrintDialogs.h"

#include "platform/core/Text.h"
#include "platform/print/Printers.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <limits>

namespace tessara::print {

namespace {

constexpr int MaxCopies = 100;

std::optional<int> WholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

bool ItemHas(const QString& item, int page) {
    if (const auto number = WholeNumber(item))
        return *number == page;
    const qsizetype minus = item.indexOf(u'-');
    if (minus < 0)
        return false;
    const auto low = WholeNumber(item.left(minus).remove(u' '));
    const auto high = WholeNumber(item.mid(minus + 1).remove(u' '));
    return low && high && *low <= page && page <= *high;
}

} // namespace

bool PageListHas(const QString& list, int page) {
    if (list.isEmpty())
        return false;
    for (const QString& item : list.split(u',')) {
        if (ItemHas(item.trimmed(), page))
            return true;
    }
    return false;
}

TfmPrintSetup::TfmPrintSetup(int currentPage, QWidget* parent)
    : QDialog(parent), m_currentPage(currentPage) {
    setObjectName(u"fmPrintSetup"_s);
    setWindowTitle(u"Печать..."_s);
    rb_AllPages = Make<QRadioButton>(u"rb_AllPages", u"&все"_s);
    rb_CurrentPage = Make<QRadioButton>(u"rb_CurrentPage", u"&текущая"_s);
    rb_PageNumbers = Make<QRadioButton>(u"rb_PageNumbers", u"&номера:"_s);
    edtPages = Make<QLineEdit>(u"edtPages");
    edtPages->setPlaceholderText(u"1,3-5"_s);
    rb_AllPages->setChecked(true);
    rgRange = new QButtonGroup(this);
    auto* range = new QWidget;
    const QStringList ranges{u"все страницы диапазона"_s, u"нечетные страницы"_s,
                             u"четные страницы"_s};
    auto* rangeColumn = new QVBoxLayout(range);
    rangeColumn->setContentsMargins({});
    for (int index = 0; index < ranges.size(); ++index) {
        auto* button = new QRadioButton(ranges[index]);
        rgRange->addButton(button, index);
        rangeColumn->addWidget(button);
    }
    rgRange->button(0)->setChecked(true);
    edtCopies = Make<QSpinBox>(u"edtCopies");
    edtCopies->setRange(1, 9999);
    cbDivideCopies = Make<QCheckBox>(u"cbDivideCopies", u"&Разобрать по копиям"_s);
    cbDivideCopies->setChecked(true);
    cboxPrinters = Make<QComboBox>(u"cboxPrinters");
    cboxPrinters->addItems(PrinterNames());
    cboxPrinters->setMinimumContentsLength(24);
    lbStatus = Make<QLabel>(u"lbStatus");
    bProperties = Make<QPushButton>(u"bProperties", u"Свойства"_s);
    bProperties->hide();
    auto* butOk = Make<QPushButton>(u"butOk", u"Печать"_s);
    auto* btnCancel = Make<QPushButton>(u"btnCancel", u"Отмена"_s);
    butOk->setDefault(true);
    connect(butOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    Column{Row{Group{u"Страницы"_s, Column{rb_AllPages, rb_CurrentPage,
                                           Row{rb_PageNumbers, LayoutItem(edtPages).Grow()}}},
               Group{u"Вывести на печать"_s, range}},
           Row{Group{u"Копии"_s, Column{Form{{u"Число &копий:"_s, edtCopies}}, cbDivideCopies}},
               Group{u"Принтер"_s, Column{Row{LayoutItem(cboxPrinters).Grow(), bProperties},
                                          Form{{u"Состояние:"_s, lbStatus}}}}},
           Row{Stretch{}, butOk, btnCancel}}
        .AttachTo(this);
    m_oddEvenGroup = range->parentWidget();

    connect(edtPages, &QLineEdit::textEdited, this, [this](const QString& text) {
        (text.isEmpty() ? rb_AllPages : rb_PageNumbers)->setChecked(true);
    });
    connect(cboxPrinters, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        SetCurrentPrinterName(name);
        lbStatus->setText(PrinterStateText(name));
    });
}

void TfmPrintSetup::UseSheetOptions() {
    m_oddEvenGroup->hide();
    rgRange->button(0)->setChecked(true);
    bProperties->show();
    // The sheet's page setup gives the paper and the orientation of every printout, so only what
    // the printer adds is offered; a PDF file has nothing of the kind.
    bProperties->setToolTip(u"Размер бумаги и ориентацию задают параметры страницы листа"_s);
    connect(bProperties, &QPushButton::clicked, this,
            [] { AskPrinterProperties(CurrentPrinter()); });
    connect(cboxPrinters, &QComboBox::currentTextChanged, this, &TfmPrintSetup::UpdateProperties);
    UpdateProperties();
}

void TfmPrintSetup::UpdateProperties() {
    bProperties->setEnabled(CurrentPrinterName() != PdfPrinterName());
}

bool AskPrinterProperties(QPrinter& printer) {
    QDialog dialog(DialogOwner());
    dialog.setObjectName(u"fmPrinterProperties"_s);
    dialog.setWindowTitle(u"Свойства принтера"_s);
    dialog.setMinimumWidth(360); // room for the title
    auto* rbSimplex = Make<QRadioButton>(u"rbSimplex", u"&Нет"_s);
    auto* rbLongSide = Make<QRadioButton>(u"rbLongSide", u"По &длинному краю"_s);
    auto* rbShortSide = Make<QRadioButton>(u"rbShortSide", u"По &короткому краю"_s);
    const QPrinter::DuplexMode duplex = printer.duplex();
    (duplex == QPrinter::DuplexShortSide                                    ? rbShortSide
     : duplex == QPrinter::DuplexLongSide || duplex == QPrinter::DuplexAuto ? rbLongSide
                                                                            : rbSimplex)
        ->setChecked(true);
    auto* note = new QLabel(u"Размер бумаги и ориентацию задают параметры страницы листа."_s);
    note->setWordWrap(true);
    Column{Group{u"Двусторонняя печать"_s, Column{rbSimplex, rbLongSide, rbShortSide}}, note,
           OkCancel{}}
        .AttachTo(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printer.setDuplex(rbShortSide->isChecked()  ? QPrinter::DuplexShortSide
                      : rbLongSide->isChecked() ? QPrinter::DuplexLongSide
                                                : QPrinter::DuplexNone);
    return true;
}

bool AskPageSetup(QPrinter& printer) {
    constexpr QPageSize::PageSizeId Sizes[] = {QPageSize::A4, QPageSize::A3,     QPageSize::A5,
                                               QPageSize::B5, QPageSize::Letter, QPageSize::Legal};
    QDialog dialog(DialogOwner());
    dialog.setObjectName(u"fmPageSetup"_s);
    dialog.setWindowTitle(u"Параметры страницы"_s);
    dialog.setMinimumWidth(360); // room for the title
    auto* cbPaper = Make<QComboBox>(u"cbPaper");
    for (const QPageSize::PageSizeId size : Sizes)
        cbPaper->addItem(QPageSize::name(size), int(size));
    const int shown = cbPaper->findData(int(printer.pageLayout().pageSize().id()));
    cbPaper->setCurrentIndex(std::max(shown, 0));
    auto* rbPortrait = Make<QRadioButton>(u"rbPortrait", u"&Книжная"_s);
    auto* rbLandscape = Make<QRadioButton>(u"rbLandscape", u"&Альбомная"_s);
    const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    (landscape ? rbLandscape : rbPortrait)->setChecked(true);
    Column{Form{{u"&Размер бумаги:"_s, cbPaper}},
           Group{u"Ориентация"_s, Row{rbPortrait, rbLandscape}}, OkCancel{}}
        .AttachTo(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printer.setPageSize(QPageSize(QPageSize::PageSizeId(cbPaper->currentData().toInt())));
    printer.setPageOrientation(rbLandscape->isChecked() ? QPageLayout::Landscape
                                                        : QPageLayout::Portrait);
    return true;
}

bool TfmPrintSetup::Run(bool currentPageEnabled) {
    rb_AllPages->setChecked(true);
    rb_CurrentPage->setEnabled(currentPageEnabled);
    m_shownPrinter = CurrentPrinterName();
    cboxPrinters->setCurrentText(m_shownPrinter);
    lbStatus->setText(PrinterStateText(m_shownPrinter));
    UpdateProperties();
    return exec() == QDialog::Accepted;
}

void TfmPrintSetup::done(int result) {
    if (result != QDialog::Accepted)
        SetCurrentPrinterName(m_shownPrinter);
    QDialog::done(result);
}

bool TfmPrintSetup::PageFilter(int page) const {
    if (rb_CurrentPage->isChecked() && page != m_currentPage)
        return false;
    if (rb_PageNumbers->isChecked() && !PageListHas(edtPages->text(), page))
        return false;
    const int range = rgRange->checkedId();
    return !(range == 1 && page % 2 == 0) && !(range == 2 && page % 2 == 1);
}

namespace {

/// The arrows keep the count within 1 to 100, while a number typed in goes as it is.
class TCopiesBox : public QSpinBox {
public:
    TCopiesBox() { setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()); }

    void stepBy(int steps) override {
        QSpinBox::stepBy(steps);
        setValue(std::clamp(value(), 1, MaxCopies));
    }

    /// The number typed, or 0 when there is none.
    int Typed() const { return WholeNumber(cleanText()).value_or(0); }
};

class Tfm_PrintAll : public QDialog {
public:
    Tfm_PrintAll(int documentCount, QWidget* parent) : QDialog(parent) {
        setObjectName(u"fm_PrintAll"_s);
        setWindowTitle(u"Печать всех документов"_s);
        auto* label = Make<QLabel>(u"Label1", u"Количество документов: %1"_s.arg(documentCount));
        ButtonEdit1 = new TCopiesBox;
        ButtonEdit1->setObjectName(u"ButtonEdit1"_s);
        ButtonEdit1->setValue(1);
        Column{label, Form{{u"Число &копий:"_s, ButtonEdit1}}, OkCancel{}}.AttachTo(this);
        setMinimumWidth(384); // room for the title
    }

    TCopiesBox* ButtonEdit1;
};

} // namespace

int AskPrintAllCopies(int documentCount) {
    if (documentCount <= 0)
        return 0;
    TModal<Tfm_PrintAll> dialog(documentCount);
    return dialog.Execute() ? dialog->ButtonEdit1->Typed() : 0;
}

} // namespace tessara::print
