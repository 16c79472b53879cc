#include "cells/tabells/CellFormatDialog.h"
#include "platform/core/Text.h"

#include "cells/model/CellPaths.h"
#include "cells/model/CellValues.h"
#include "cells/model/ClusterBinding.h"
#include "cells/model/Evaluation.h"
#include "cells/model/PictureFile.h"
#include "cells/view/CellControl.h"
#include "platform/core/Installation.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include "cells/tabells/FileCommands.h"
#include "platform/ui/FileDialogs.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <array>

namespace tessara::cells {
namespace {

const QString MaskIni = u"Tabells.ini"_s;
const std::array<QString, 3> MaskSections{u"FloatMasks"_s, u"MoneyMasks"_s, u"DateTimeMasks"_s};

/// The text attributes of the check group, by their bit in its value.
constexpr std::array TextAttributes{olAutoSize,    olVerticalText, olHideText,
                                    olPageBreaker, olWholePrint,   olDontPrint};

QButtonGroup* Radios(QWidget* owner, const QStringList& items, QList<QRadioButton*>& buttons,
                     QStringView name) {
    auto* group = new QButtonGroup(owner);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = Make<QRadioButton>(u"%1%2"_s.arg(name).arg(i), items[i]);
        group->addButton(button, i);
        buttons.append(button);
    }
    return group;
}

QWidget* Stack(const QList<QRadioButton*>& buttons) {
    auto* panel = new QWidget;
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins({});
    for (QRadioButton* button : buttons)
        box->addWidget(button);
    return panel;
}

QListWidget* List(QStringView name, const QStringList& items) {
    auto* list = Make<QListWidget>(name);
    list->addItems(items);
    return list;
}

} // namespace

TMaskLists::TMaskLists() {
    const TIniFile ini = LoadModuleIni(MaskIni);
    for (size_t i = 0; i < MaskSections.size(); ++i) {
        for (const QString& key : ini.ReadSection(MaskSections[i]))
            Add(static_cast<TList>(i), ini.ReadString(MaskSections[i], key));
    }
}

TMaskLists::TList TMaskLists::ListOf(int outType) {
    switch (outType) {
    case otMoney:
        return mlMoney;
    case otWeight:
    case otFloat:
        return mlFloat;
    case otDate:
    case otTextDate:
    case otTime:
        return mlDateTime;
    default:
        return mlNone;
    }
}

QStringList TMaskLists::Items(TList list) const {
    return list == mlNone ? QStringList() : m_lists[list];
}

void TMaskLists::Add(TList list, const QString& mask) {
    if (list == mlNone || mask.isEmpty() || m_lists[list].contains(mask))
        return;
    m_lists[list].append(mask);
    m_lists[list].sort();
}

void TMaskLists::Save() const {
    UpdateModuleIni(MaskIni, [this](TIniFile& ini) {
        for (size_t i = 0; i < MaskSections.size(); ++i) {
            for (int key = 0; key < m_lists[i].size(); ++key)
                ini.WriteString(MaskSections[i], QString::number(key), m_lists[i][key]);
        }
    });
}

TCellFormatDialog::TCellFormatDialog(TCellControl& control, QWidget* parent)
    : QDialog(parent), m_control(control), m_cell(control.SelectedCell()) {
    setObjectName(u"fm_CellFormat"_s);
    setWindowTitle(u"Формат ячеек"_s);
    pctlCellFormat = Make<QTabWidget>(u"pctlCellFormat");

    edtChilds = Make<QSpinBox>(u"edtChilds");
    edtChilds->setRange(0, 100);
    QList<QRadioButton*> orientations;
    rgOrientation =
        Radios(this, {u"горизонтальное"_s, u"вертикальное"_s}, orientations, u"rgOrientation");
    lb_CellPath = Make<QLabel>(u"lb_CellPath");
    lb_CellPath->setTextFormat(Qt::PlainText);
    ed_Name = Make<QLineEdit>(u"ed_Name");
    QList<QRadioButton*> browseTypes;
    rg_BrowseType = Radios(this, {u"отсутствует"_s, u"просмотр вниз"_s, u"просмотр влево"_s},
                           browseTypes, u"rg_BrowseType");
    mm_Text = Make<QPlainTextEdit>(u"mm_Text");
    // Tab goes on to the buttons, which the keyboard could not reach otherwise.
    mm_Text->setTabChangesFocus(true);
    pctlCellFormat->addTab(
        Column{Row{Group{u"Разбиение"_s,
                         Column{Form{{u"Число потомков:"_s, edtChilds}},
                                Group{u"Направление"_s, LayoutItem(Stack(orientations))}}},
                   Column{Group{u"Имя ячейки"_s, Column{lb_CellPath, ed_Name}},
                          Group{u"Просмотр источника данных"_s, LayoutItem(Stack(browseTypes))}}},
               LayoutItem(Group{u"Текст"_s, mm_Text}).Grow()}
            .ToWidget(),
        u"Имя и разбиение"_s);

    edtFormat = Make<QPlainTextEdit>(u"edtFormat");
    edtFormula = Make<QPlainTextEdit>(u"edtFormula");
    QStringList outTypes{
        u"Обычный текст"_s,         u"Денежный формат"_s,    u"Денежный (прописью)"_s,
        u"Весовой формат"_s,        u"Целое число"_s,        u"Дробное число"_s,
        u"Текущая дата (кратко)"_s, u"Полный формат даты"_s, u"Текущее время"_s,
        u"Номер страницы"_s,        u"Число страниц"_s,      u"Денежный (расчетный)"_s,
        u"Счетчик записей"_s};
    cb_OutText = List(u"cb_OutText", outTypes);
    cb_OutText->setToolTip(u"Формат значения"_s);
    rgAggregate =
        List(u"rgAggregate", {u"нет"_s, u"сумма"_s, u"минимум"_s, u"максимум"_s, u"среднее"_s});
    cb_Mask = Make<QComboBox>(u"cb_Mask");
    cb_Mask->setEditable(true);
    cb_Mask->setInsertPolicy(QComboBox::NoInsert);
    pctlCellFormat->addTab(
        Column{Row{Group{u"Формат"_s, edtFormat}, Group{u"Формула (значение)"_s, edtFormula}},
               Row{Group{u"Формат вывода"_s, cb_OutText},
                   Column{Group{u"Агрегатность"_s, rgAggregate}, Group{u"Маска"_s, cb_Mask}}}}
            .ToWidget(),
        u"Значение"_s);

    cboxVertAlignment = Make<QComboBox>(u"cboxVertAlignment");
    cboxVertAlignment->addItems({u"по верхнему краю"_s, u"по нижнему краю"_s, u"по центру"_s});
    cboxHorzAlignment = Make<QComboBox>(u"cboxHorzAlignment");
    cboxHorzAlignment->addItems({u"по левому краю"_s, u"по правому краю"_s, u"по центру"_s});
    auto* attributes = new QWidget;
    auto* attributeBox = new QVBoxLayout(attributes);
    attributeBox->setContentsMargins({});
    const QStringList attributeNames{u"авто подбор высоты"_s, u"вертикальный текст"_s,
                                     u"скрытый текст"_s,      u"конец страницы"_s,
                                     u"печать целиком"_s,     u"не выводить на печать"_s};
    for (int i = 0; i < attributeNames.size(); ++i) {
        auto* check = Make<QCheckBox>(u"cg_OutLines%1"_s.arg(i), attributeNames[i]);
        cg_OutLines.append(check);
        attributeBox->addWidget(check);
    }
    pctlCellFormat->addTab(
        Column{Group{u"Выравнивание"_s, Form{{u"Вертикальное:"_s, cboxVertAlignment},
                                             {u"Горизонтальное:"_s, cboxHorzAlignment}}},
               Group{u"Параметры текста"_s, LayoutItem(attributes)}, Stretch{}}
            .ToWidget(),
        u"Атрибуты"_s);

    chboxLeft = Make<QCheckBox>(u"chboxLeft", u"левая"_s);
    chboxRight = Make<QCheckBox>(u"chboxRight", u"правая"_s);
    chboxTop = Make<QCheckBox>(u"chboxTop", u"верхняя"_s);
    chboxBottom = Make<QCheckBox>(u"chboxBottom", u"нижняя"_s);
    sb_Lines = new QButtonGroup(this);
    const std::pair<QStringView, QString> lines[] = {{u"sb_Solid1Line", u"Обычная"_s},
                                                     {u"sb_Dot1Line", u"Пунктир"_s},
                                                     {u"sb_Dash1Line", u"Штрих"_s},
                                                     {u"sb_Solid2Line", u"2х1"_s},
                                                     {u"sb_Solid3Line", u"3х1"_s}};
    auto* lineButtons = new QWidget;
    auto* lineBox = new QHBoxLayout(lineButtons);
    lineBox->setContentsMargins({});
    for (int tag = 0; tag < 5; ++tag) {
        auto* button = Make<QToolButton>(lines[tag].first);
        button->setText(lines[tag].second);
        button->setCheckable(true);
        button->setAutoRaise(true);
        sb_Lines->addButton(button, tag);
        lineBox->addWidget(button);
    }
    QList<QRadioButton*> sides;
    rg_Borders =
        Radios(this, {u"Левая"_s, u"Правая"_s, u"Верхняя"_s, u"Нижняя"_s}, sides, u"rg_Borders");
    sides[0]->setChecked(true);
    pctlCellFormat->addTab(
        Column{Group{u"Видимость границ"_s, Row{chboxLeft, chboxRight, chboxTop, chboxBottom}},
               LayoutItem(lineButtons), Group{u"Отдельные границы"_s, LayoutItem(Stack(sides))},
               Stretch{}}
            .ToWidget(),
        u"Границы"_s);

    auto* butImage = Make<QPushButton>(u"butImage", u"Выбрать рисунок"_s);
    imCellImage = Make<QLabel>(u"imCellImage");
    imCellImage->setMinimumSize(200, 150);
    imCellImage->setAlignment(Qt::AlignCenter);
    imCellImage->setAutoFillBackground(true);
    chboxStretch = Make<QCheckBox>(u"chboxStretch", u"Вписать картинку в размеры ячейки"_s);
    pctlCellFormat->addTab(
        Column{Row{butImage, Stretch{}}, LayoutItem(imCellImage).Grow(), chboxStretch}.ToWidget(),
        u"Рисунок"_s);

    Column{LayoutItem(pctlCellFormat).Grow(), OkCancel{}}.AttachTo(this);
    resize(580, 440);

    connect(cb_OutText, &QListWidget::currentRowChanged, this, [this] { OutTypeChanged(); });
    connect(rg_Borders, &QButtonGroup::idClicked, this, [this] { ShowBorderType(); });
    connect(sb_Lines, &QButtonGroup::idClicked, this, [this](int tag) {
        const int side = rg_Borders->checkedId();
        if (!m_settingButtons && side >= 0)
            m_borders[static_cast<size_t>(side)].SetType(static_cast<TBorderType>(tag));
    });
    Connect(butImage, &QPushButton::clicked, this, [this] { ChoosePicture(); });
    connect(chboxStretch, &QCheckBox::toggled, this,
            [this](bool on) { imCellImage->setScaledContents(on); });
    ShowCell();
}

TCellFormatDialog::~TCellFormatDialog() {
    m_masks.Add(m_currentList, cb_Mask->currentText());
    Guard([&] { m_masks.Save(); });
}

void TCellFormatDialog::ShowCell() {
    TCell& cell = m_cell;
    cboxVertAlignment->setCurrentIndex(cell.VertAlignment());
    cboxHorzAlignment->setCurrentIndex(cell.HorzAlignment());
    for (size_t i = 0; i < TextAttributes.size(); ++i)
        cg_OutLines[static_cast<int>(i)]->setChecked(cell.HasOutLine(TextAttributes[i]));
    chboxLeft->setChecked(cell.HasOutLine(olLeft));
    chboxRight->setChecked(cell.HasOutLine(olRight));
    chboxTop->setChecked(cell.HasOutLine(olTop));
    chboxBottom->setChecked(cell.HasOutLine(olBottom));
    m_borders = cell.Borders();
    ShowBorderType();
    rgAggregate->setCurrentRow(cell.Aggregate() <= agAvgChild ? cell.Aggregate() : -1);
    cb_OutText->setCurrentRow(cell.OutType() < cb_OutText->count() ? cell.OutType() : -1);
    OutTypeChanged();
    edtFormula->setPlainText(cell.Formula());
    edtFormat->setPlainText(cell.Format());
    mm_Text->setPlainText(GetEditValue(cell));
    cb_Mask->setEditText(cell.Mask());
    if (QAbstractButton* button = rgOrientation->button(cell.Orientation()))
        button->setChecked(true);
    m_initialChildren = cell.CellCount();
    edtChilds->setValue(m_initialChildren);
    if (QAbstractButton* button = rg_BrowseType->button(cell.ClusterKind()))
        button->setChecked(true);
    ed_Name->setText(cell.Name());
    chboxStretch->setChecked(cell.HasOutLine(olStretch));
    imCellImage->setScaledContents(cell.HasOutLine(olStretch));
    QPalette palette = imCellImage->palette();
    palette.setColor(QPalette::Window, cell.Color());
    imCellImage->setPalette(palette);
    if (!cell.Picture().isNull())
        imCellImage->setPixmap(QPixmap::fromImage(cell.Picture()));
    lb_CellPath->setText(GetCellPath(cell));
    m_pictureChanged = false;
}

void TCellFormatDialog::OutTypeChanged() {
    m_masks.Add(m_currentList, cb_Mask->currentText());
    m_currentList = TMaskLists::ListOf(cb_OutText->currentRow());
    if (m_currentList != TMaskLists::mlNone) {
        cb_Mask->clear();
        cb_Mask->addItems(m_masks.Items(m_currentList));
    }
    cb_Mask->setEditText({});
}

void TCellFormatDialog::ShowBorderType() {
    const int side = rg_Borders->checkedId();
    if (side < 0)
        return;
    m_settingButtons = true;
    const int type = m_borders[static_cast<size_t>(side)].Type();
    sb_Lines->setExclusive(false);
    for (QAbstractButton* button : sb_Lines->buttons())
        button->setChecked(sb_Lines->id(button) == type);
    sb_Lines->setExclusive(true);
    m_settingButtons = false;
}

void TCellFormatDialog::ChoosePicture() {
    TFileDialog dialog{
        .title = u"Рисунок"_s, .filter = PictureFilter, .stateKey = PictureDialogKey};
    const QString file = dialog.Open();
    if (file.isEmpty())
        return;
    const QImage image = ReadPictureFile(file);
    m_picture = image;
    imCellImage->setPixmap(QPixmap::fromImage(image));
    m_pictureChanged = true;
}

bool TCellFormatDialog::Apply() {
    TCell& cell = m_cell;
    // A formula that cannot be computed keeps the dialog open, and the cell as it was.
    if (!Guard([&] { CheckFormula(cell, MemoText(edtFormula)); })) {
        edtFormula->setFocus();
        return false;
    }
    const TDocumentUpdate update(&m_control.Document());
    if (cboxVertAlignment->currentIndex() >= 0)
        cell.SetVertAlignment(static_cast<TVertAlignment>(cboxVertAlignment->currentIndex()));
    if (cboxHorzAlignment->currentIndex() >= 0)
        cell.SetHorzAlignment(static_cast<THorzAlignment>(cboxHorzAlignment->currentIndex()));
    TCellOutLines include;
    TCellOutLines exclude;
    for (size_t i = 0; i < TextAttributes.size(); ++i)
        (cg_OutLines[static_cast<int>(i)]->isChecked() ? include : exclude) |= TextAttributes[i];
    for (auto [check, side] : {std::pair{chboxLeft, olLeft}, std::pair{chboxRight, olRight},
                               std::pair{chboxTop, olTop}, std::pair{chboxBottom, olBottom}})
        (check->isChecked() ? include : exclude) |= side;
    cell.ExcludeOutLines(exclude);
    cell.IncludeOutLines(include);
    cell.SetBorders(m_borders);
    if (rgAggregate->currentRow() >= 0)
        cell.SetAggregate(static_cast<TCellAggregate>(rgAggregate->currentRow()));
    if (cb_OutText->currentRow() >= 0)
        cell.SetOutType(static_cast<TCellOutType>(cb_OutText->currentRow()));
    cell.SetFormula(MemoText(edtFormula));
    cell.SetFormat(MemoText(edtFormat));
    SetTextFromEditor(cell, MemoText(mm_Text));
    cell.SetMask(cb_Mask->currentText());
    if (rgOrientation->checkedId() >= 0)
        cell.SetOrientation(static_cast<TCellOrientation>(rgOrientation->checkedId()));
    if (rg_BrowseType->checkedId() >= 0 &&
        rg_BrowseType->checkedId() != static_cast<int>(cell.ClusterKind()))
        SetClusterKind(cell, static_cast<TClusterKind>(rg_BrowseType->checkedId()));
    // The spin stops at 100, and cluster cells refuse any count: only a count that the user
    // changed is applied.
    if (edtChilds->value() != m_initialChildren)
        cell.SetCellCount(edtChilds->value());
    bool named = true;
    if (ed_Name->text() != cell.Name()) {
        try {
            cell.SetName(ed_Name->text());
        } catch (const Exception&) {
            named = false;
        }
    }
    if (m_pictureChanged)
        cell.SetPicture(m_picture);
    if (chboxStretch->isChecked())
        cell.IncludeOutLines(olStretch);
    else
        cell.ExcludeOutLines(olStretch);
    return named;
}

void TCellFormatDialog::accept() {
    if (Apply())
        QDialog::accept();
    m_control.viewport()->update();
}

} // namespace tessara::cells
