#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "platform/workbook/NumberFormat.h"
#include "platform/workbook/book/F1Book.h"
#include "platform/workbook/book/F1CellFormat.h"
#include "platform/workbook/view/BookDialogs.h"
#include "platform/workbook/view/CellPainter.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace tessara::workbook {

namespace {

/// A button that shows a colour and picks another.
class TColorButton : public QPushButton {
public:
    explicit TColorButton(Color color) : m_color(color) {
        setMinimumWidth(90);
        Show();
        Connect(this, &QPushButton::clicked, this, [this] {
            const QColor chosen =
                QColorDialog::getColor(ToQColor(m_color, Qt::black), window(), u"Цвет"_s);
            if (chosen.isValid()) {
                m_color = chosen.red() | chosen.green() << 8 | chosen.blue() << 16;
                Show();
            }
        });
    }
    Color Value() const { return m_color; }

private:
    void Show() {
        QPixmap swatch(40, 12);
        swatch.fill(ToQColor(m_color, Qt::black));
        setIcon(QIcon(swatch));
        setIconSize(swatch.size());
    }
    Color m_color;
};

const QStringList HorizontalNames{
    u"Обычное"_s,       u"По левому краю"_s, u"По центру"_s,          u"По правому краю"_s,
    u"С заполнением"_s, u"По ширине"_s,      u"По центру выделения"_s};
const QStringList VerticalNames{u"По верхнему краю"_s, u"По центру"_s, u"По нижнему краю"_s};
const QStringList LineNames{u"Нет"_s,      u"Тонкая"_s,  u"Средняя"_s, u"Штриховая"_s,
                            u"Точечная"_s, u"Толстая"_s, u"Двойная"_s};
const QStringList Masks{
    u"General"_s,  u"0"_s,           u"0.00"_s,     u"#,##0"_s,   u"#,##0.00"_s,
    u"0%"_s,       u"0.00%"_s,       u"0.00E+00"_s, u"# ?/?"_s,   u"dd.mm.yyyy"_s,
    u"dd.mm.yy"_s, u"d mmmm yyyy"_s, u"h:mm"_s,     u"h:mm:ss"_s, u"dd.mm.yyyy h:mm"_s,
    u"@"_s};

/// The sides of the selection's ranges that the border tab draws.
enum BorderPart { OutlinePart, InsidePart, LeftPart, RightPart, TopPart, BottomPart, PartCount };

class TFormatCellsDialog : public QDialog {
public:
    TFormatCellsDialog(TF1Book& book, int tabs, QWidget* parent)
        : QDialog(parent), m_book(book),
          m_format(dynamic_cast<TF1CellFormat*>(book.CellFormat().Get())) {
        setObjectName(u"FormatCellsDialog"_s);
        setWindowTitle(u"Формат ячеек"_s);
        const TCellFormat& look = m_format->Format();
        auto* pages = Make<QTabWidget>(u"pcFormat");
        if (tabs & F1FormatTab::Number)
            pages->addTab(NumberPage(look), u"Число"_s);
        if (tabs & F1FormatTab::Alignment)
            pages->addTab(AlignmentPage(look), u"Выравнивание"_s);
        if (tabs & F1FormatTab::Font)
            pages->addTab(FontPage(look), u"Шрифт"_s);
        if (tabs & F1FormatTab::Border)
            pages->addTab(BorderPage(look), u"Граница"_s);
        if (tabs & F1FormatTab::Pattern)
            pages->addTab(PatternPage(look), u"Вид"_s);
        Column{pages, OkCancel{}}.AttachTo(this);
        setMinimumWidth(480);
    }

    void accept() override {
        if (!Apply())
            return;
        QDialog::accept();
    }

private:
    QWidget* NumberPage(const TCellFormat& look) {
        lbMasks = Make<QListWidget>(u"lbMasks");
        lbMasks->addItems(Masks);
        edMask = Make<QLineEdit>(u"edMask");
        edMask->setText(look.numberFormat);
        lbSample = Make<QLabel>(u"lbSample");
        lbSample->setMinimumWidth(200);
        if (const auto found = lbMasks->findItems(look.numberFormat, Qt::MatchExactly);
            !found.isEmpty())
            lbMasks->setCurrentItem(found.front());
        Connect(lbMasks, &QListWidget::currentTextChanged, this,
                [this](const QString& mask) { edMask->setText(mask); });
        Connect(edMask, &QLineEdit::textChanged, this, [this] { ShowSample(); });
        ShowSample();
        return Column{Form{{u"&Формат:"_s, edMask}, {u"Образец:"_s, lbSample}}, lbMasks}.ToWidget();
    }

    void ShowSample() {
        const TCellPos active = m_book.Selection().active;
        TCellValue value = m_book.Sheet().Value(active);
        if (IsEmpty(value))
            value = 1234.5;
        try {
            lbSample->setText(TNumberFormat(edMask->text()).Render(value));
        } catch (const Exception&) {
            lbSample->setText(u"неверный формат"_s);
        }
    }

    QWidget* AlignmentPage(const TCellFormat& look) {
        cbHorz = Make<QComboBox>(u"cbHorz");
        cbHorz->addItems(HorizontalNames);
        cbHorz->setCurrentIndex(std::min<int>(static_cast<int>(look.horzAlign), 6));
        cbVert = Make<QComboBox>(u"cbVert");
        cbVert->addItems(VerticalNames);
        cbVert->setCurrentIndex(std::min<int>(static_cast<int>(look.vertAlign), 2));
        chkWrap = Make<QCheckBox>(u"chkWrap", u"&Переносить по словам"_s);
        chkWrap->setChecked(look.wrap);
        chkMerge = Make<QCheckBox>(u"chkMerge", u"&Объединение ячеек"_s);
        chkMerge->setChecked(m_format->Merged());
        return Column{Form{{u"По &горизонтали:"_s, cbHorz}, {u"По &вертикали:"_s, cbVert}},
                      Group{u"Отображение"_s, Column{chkWrap, chkMerge}}, Stretch{}}
            .ToWidget();
    }

    QWidget* FontPage(const TCellFormat& look) {
        cbFont = Make<QFontComboBox>(u"cbFont");
        cbFont->setEditable(true);
        cbFont->setCurrentText(look.font.name);
        edSize = Make<QSpinBox>(u"edSize");
        edSize->setRange(1, 409);
        edSize->setValue(look.font.height / TwipsPerPoint);
        chkBold = Make<QCheckBox>(u"chkBold", u"&Полужирный"_s);
        chkBold->setChecked(look.font.bold);
        chkItalic = Make<QCheckBox>(u"chkItalic", u"&Курсив"_s);
        chkItalic->setChecked(look.font.italic);
        chkUnderline = Make<QCheckBox>(u"chkUnderline", u"П&одчёркнутый"_s);
        chkUnderline->setChecked(look.font.underline);
        chkStrike = Make<QCheckBox>(u"chkStrike", u"&Зачёркнутый"_s);
        chkStrike->setChecked(look.font.strikeOut);
        btFontColor = new TColorButton(look.font.color == AutoColor ? 0 : look.font.color);
        btFontColor->setObjectName(u"btFontColor"_s);
        return Column{
            Form{{u"&Шрифт:"_s, cbFont}, {u"&Размер:"_s, edSize}, {u"&Цвет:"_s, btFontColor}},
            Group{u"Начертание"_s, Column{chkBold, chkItalic, chkUnderline, chkStrike}}, Stretch{}}
            .ToWidget();
    }

    QWidget* BorderPage(const TCellFormat& look) {
        static const QString names[PartCount]{u"&Снаружи"_s, u"&Внутри"_s, u"С&лева"_s,
                                              u"С&права"_s,  u"Св&ерху"_s, u"Сн&изу"_s};
        static const QStringView objects[PartCount]{u"chkOutline", u"chkInside", u"chkLeft",
                                                    u"chkRight",   u"chkTop",    u"chkBottom"};
        for (int part = 0; part < PartCount; ++part)
            chkParts[part] = Make<QCheckBox>(objects[part], names[part]);
        chkParts[LeftPart]->setChecked(look.borders[LeftSide].style != LineStyle::None);
        chkParts[RightPart]->setChecked(look.borders[RightSide].style != LineStyle::None);
        chkParts[TopPart]->setChecked(look.borders[TopSide].style != LineStyle::None);
        chkParts[BottomPart]->setChecked(look.borders[BottomSide].style != LineStyle::None);
        for (int part = 0; part < PartCount; ++part)
            m_partsShown[part] = chkParts[part]->isChecked();
        m_partsShown[OutlinePart] = false;
        m_partsShown[InsidePart] = false;
        cbLine = Make<QComboBox>(u"cbLine");
        cbLine->addItems(LineNames);
        cbLine->setCurrentIndex(1);
        for (const TBorder& border : look.borders) {
            if (border.style != LineStyle::None &&
                static_cast<int>(border.style) < LineNames.size())
                cbLine->setCurrentIndex(static_cast<int>(border.style));
        }
        Color color = 0;
        for (const TBorder& border : look.borders) {
            if (border.style != LineStyle::None && border.color != AutoColor)
                color = border.color;
        }
        btLineColor = new TColorButton(color);
        m_lineShown = cbLine->currentIndex();
        m_colorShown = color;
        btLineColor->setObjectName(u"btLineColor"_s);
        return Column{Group{u"Линии"_s, Grid{{chkParts[OutlinePart], chkParts[InsidePart]},
                                             {chkParts[LeftPart], chkParts[RightPart]},
                                             {chkParts[TopPart], chkParts[BottomPart]}}},
                      Form{{u"&Тип линии:"_s, cbLine}, {u"Ц&вет:"_s, btLineColor}}, Stretch{}}
            .ToWidget();
    }

    QWidget* PatternPage(const TCellFormat& look) {
        chkFill = Make<QCheckBox>(u"chkFill", u"&Заливка"_s);
        chkFill->setChecked(look.fill != AutoColor);
        btFill = new TColorButton(look.fill == AutoColor ? 0xFFFFFF : look.fill);
        btFill->setObjectName(u"btFill"_s);
        return Column{Row{chkFill, btFill, Stretch{}}, Stretch{}}.ToWidget();
    }

    bool Apply() {
        const TCellFormat& look = m_format->Format();
        TF1CellFormat& format = *m_format;
        if (edMask && edMask->text() != look.numberFormat)
            format.SetNumberFormat(edMask->text());
        if (cbHorz) {
            if (cbHorz->currentIndex() != static_cast<int>(look.horzAlign))
                format.SetHorizontalAlignment(cbHorz->currentIndex() + 1);
            if (cbVert->currentIndex() != static_cast<int>(look.vertAlign))
                format.SetVerticalAlignment(cbVert->currentIndex() + 1);
            if (chkWrap->isChecked() != look.wrap)
                format.SetWordWrap(chkWrap->isChecked());
            if (chkMerge->isChecked() != m_format->Merged())
                format.SetMergeCells(chkMerge->isChecked());
        }
        if (cbFont) {
            if (cbFont->currentText().trimmed() != look.font.name)
                format.SetFontName(cbFont->currentText());
            if (edSize->value() != look.font.height / TwipsPerPoint)
                format.SetFontSize(edSize->value());
            if (chkBold->isChecked() != look.font.bold)
                format.SetFontBold(chkBold->isChecked());
            if (chkItalic->isChecked() != look.font.italic)
                format.SetFontItalic(chkItalic->isChecked());
            if (chkUnderline->isChecked() != look.font.underline)
                format.SetFontUnderline(chkUnderline->isChecked());
            if (chkStrike->isChecked() != look.font.strikeOut)
                format.SetFontStrikeout(chkStrike->isChecked());
            if (btFontColor->Value() != (look.font.color == AutoColor ? 0 : look.font.color))
                format.SetFontColor(btFontColor->Value());
        }
        if (chkFill) {
            const Color fill = chkFill->isChecked() ? btFill->Value() : AutoColor;
            if (fill != look.fill) {
                format.SetPatternFgColor(btFill->Value());
                format.SetPatternStyle(chkFill->isChecked() ? 1 : 0);
            }
        }
        if (m_format->Changed().none() && !ApplyBorders(true))
            return true;
        m_book.Change(FormatsChanged, [&] {
            m_book.SetCellFormat(m_format);
            ApplyBorders(false);
        });
        return true;
    }

    /// The parts of the border tab that changed: a ticked part gets the chosen line, one
    /// cleared loses its line. "Снаружи" is the edge of each range, "Внутри" the lines between
    /// its cells, and the four sides the range's edges.
    bool ApplyBorders(bool dryRun) {
        if (!cbLine)
            return false;
        const bool lookChanged =
            cbLine->currentIndex() != m_lineShown || btLineColor->Value() != m_colorShown;
        bool changed = false;
        int styles[PartCount];
        for (int part = 0; part < PartCount; ++part) {
            const bool ticked = chkParts[part]->isChecked();
            changed |= ticked != m_partsShown[part] || (ticked && lookChanged);
            styles[part] = ticked ? cbLine->currentIndex() : m_partsShown[part] ? 0 : F1LineKeep;
        }
        if (!changed || dryRun)
            return changed;
        const Color color = btLineColor->Value();
        static constexpr std::pair<BorderPart, std::pair<Side, unsigned>> sides[]{
            {LeftPart, {LeftSide, LeftEdge}},
            {RightPart, {RightSide, RightEdge}},
            {TopPart, {TopSide, TopEdge}},
            {BottomPart, {BottomSide, BottomEdge}}};
        const auto draw = [&](TBorder& border, int style) {
            if (style == F1LineKeep)
                return;
            border.style = static_cast<LineStyle>(style);
            border.color = color;
        };
        m_book.EditFormats(m_book.Selection().ranges, [&](TCellFormat& target, unsigned edges) {
            for (const auto& [part, where] : sides) {
                TBorder& border = target.borders[where.first];
                const bool onEdge = edges & where.second;
                draw(border, onEdge ? styles[OutlinePart] : styles[InsidePart]);
                if (onEdge)
                    draw(border, styles[part]);
            }
        });
        return true;
    }

    TF1Book& m_book;
    Ref<TF1CellFormat> m_format;
    QListWidget* lbMasks = nullptr;
    QLineEdit* edMask = nullptr;
    QLabel* lbSample = nullptr;
    QComboBox* cbHorz = nullptr;
    QComboBox* cbVert = nullptr;
    QCheckBox* chkWrap = nullptr;
    QCheckBox* chkMerge = nullptr;
    QFontComboBox* cbFont = nullptr;
    QSpinBox* edSize = nullptr;
    QCheckBox* chkBold = nullptr;
    QCheckBox* chkItalic = nullptr;
    QCheckBox* chkUnderline = nullptr;
    QCheckBox* chkStrike = nullptr;
    TColorButton* btFontColor = nullptr;
    QCheckBox* chkParts[PartCount]{};
    bool m_partsShown[PartCount]{};
    QComboBox* cbLine = nullptr;
    int m_lineShown = 1;
    Color m_colorShown = 0;
    TColorButton* btLineColor = nullptr;
    QCheckBox* chkFill = nullptr;
    TColorButton* btFill = nullptr;
};

} // namespace

bool RunFormatCellsDialog(TF1Book& book, int tabs, QWidget*) {
    const TModal<TFormatCellsDialog> dialog(book, tabs == 0 ? F1FormatTab::All : tabs);
    return dialog.Execute();
}

} // namespace tessara::workbook
