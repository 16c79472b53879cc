#include "columnedit/FormulaDialogs.h"

#include "columnedit/model/FormulaRefs.h"
#include "platform/data/NumericFields.h"
#include "platform/data/TextFields.h"
#include "platform/grid/CoolGrid.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>

namespace tessara::columnedit {

// The formula explained

TDecipher::TDecipher(QWidget* parent)
    : QDialog(parent), cgFormula(Make<TCoolGrid>(u"cgFormula")),
      sbFormula(Make<QStatusBar>(u"sbFormula")) {
    setObjectName(u"Decipher"_s);
    setWindowTitle(u"Разбор формулы"_s);
    ssFormula.setObjectName(u"ssFormula"_s);
    ssFormula.AddField<TStringField>(u"section"_s, 255).SetDisplayLabel(u"Часть формулы"_s);
    ssFormula.AddField<TStringField>(u"Name"_s, 255).SetDisplayLabel(u"Имя"_s);
    ssFormula.AddField<TStringField>(u"Note"_s, 255).SetDisplayLabel(u"Примечание"_s);
    cgFormula->SetDataSet(&ssFormula);
    cgFormula->SetReadOnly(true);
    cgFormula->SetOption(goEditing, false);
    cgFormula->SetOption(goStretchLast, true);
    cgFormula->Columns().Add({.fieldName = u"section"_s, .width = 140});
    cgFormula->Columns().Add({.fieldName = u"Name"_s, .width = 180});
    cgFormula->Columns().Add({.fieldName = u"Note"_s, .width = 220});
    sbFormula->setSizeGripEnabled(false);
    Column{LayoutItem(cgFormula).Grow(), sbFormula, CloseButton{}}.AttachTo(this);
    resize(600, 320);
}

void TDecipher::Fill(int leftColumn, int tableRow, const QStringList& names,
                     const QStringList& notes, const QString& formula, const QString& columnName) {
    ssFormula.Close();
    ssFormula.Open();
    setWindowTitle(columnName + u" = "_s + formula);
    const TDecipherResult explained = DecipherFormula(leftColumn, tableRow, formula, names, notes);
    for (const TDecipherRow& part : explained.rows)
        ssFormula.AppendRecord({part.section, part.name, part.note});
    ssFormula.First();
    sbFormula->showMessage(explained.status);
}

void TDecipher::ShowFormula(int leftColumn, int tableRow, const QStringList& names,
                            const QStringList& notes, const QString& formula,
                            const QString& columnName) {
    Fill(leftColumn, tableRow, names, notes, formula, columnName);
    exec();
}

QString TDecipher::StatusText() const {
    return sbFormula->currentMessage();
}

// The calculation order

QIcon ReferenceIcon(int image) {
    // A stage is its number on a colour of its own; an order error and a cut chain stand out.
    static const QColor Colors[] = {QColor(0x4C, 0x8B, 0xD6), QColor(0x5A, 0xAE, 0x61),
                                    QColor(0xE0, 0x9A, 0x2B), QColor(0x8E, 0x6B, 0xC2),
                                    QColor(0x7F, 0x8C, 0x8D), QColor(0xD6, 0x3A, 0x3A),
                                    QColor(0xB0, 0xB0, 0xB0)};
    if (image < 0 || image > ReferenceImage::DepthCut)
        return {};
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Colors[image]);
    painter.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    const QString mark = image == ReferenceImage::OrderError ? u"!"_s
                         : image == ReferenceImage::DepthCut ? u"…"_s
                                                             : QString::number(image);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, mark);
    painter.end();
    return QIcon(picture);
}

QString ReferenceHint(int image) {
    static const QString Hints[] = {
        u"Поле данных или колонка запроса"_s,
        u"Вычислимое поле без скрипта"_s,
        u"Вычисляется до группировки"_s,
        u"Вычисляется после группировки"_s,
        u"Вычисляется на форме"_s,
        u"Вычисляется позже колонки, которой оно нужно"_s,
        u"Цепочка ссылок продолжается глубже"_s,
    };
    return image >= 0 && image <= ReferenceImage::DepthCut ? Hints[image] : QString();
}

namespace {

QTreeWidget* MakeTree(QStringView name) {
    auto* tree = Make<QTreeWidget>(name);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setIconSize({16, 16});
    return tree;
}

} // namespace

TColReferencesDlg::TColReferencesDlg(QWidget* parent)
    : QDialog(parent), stvCalcOrder(MakeTree(u"stvCalcOrder")),
      stvInRefers(MakeTree(u"stvInRefers")) {
    setObjectName(u"ColReferencesDlg"_s);
    setWindowTitle(u"Порядок вычисления колонок"_s);
    ssStubCols.setObjectName(u"ssStubCols"_s);
    ssStubCols.AddField<TStringField>(u"Name"_s, 100);
    ssStubCols.AddField<TIntegerField>(u"CalcOrder"_s);
    ssStubCols.AddField<TIntegerField>(u"ID"_s);
    ssStubCols.SetIndexFieldNames(u"CalcOrder DESC;ID DESC"_s);
    auto* splitter = Make<QSplitter>(u"Splitter1");
    Column{Split{splitter,
                 {Group{u"Порядок вычисления колонок"_s, stvCalcOrder},
                  Group{u"Зависимости колонок"_s, stvInRefers}}}
               .Grow(),
           CloseButton{}}
        .AttachTo(this);
    for (QTreeWidget* tree : {stvCalcOrder, stvInRefers})
        Connect(tree, &QTreeWidget::itemExpanded, this,
                [this](QTreeWidgetItem* item) { Expanded(*item); });
    resize(720, 480);
    (new TFormSaver(this, u"Software\\tovena\\Tessara\\ZorEdit\\ColReferences"_s,
                    foPlacement | foSaveSplitters))
        ->Load();
}

namespace {

// The picture comes first: it is what a reader of the tree asks for.
enum TNodeRole { ImageRole = Qt::UserRole, NameRole, DepthRole, FilledRole };

} // namespace

void TColReferencesDlg::AddNodes(QTreeWidgetItem* parent, QTreeWidget& tree,
                                 const std::vector<TReferenceNode>& nodes) {
    for (const TReferenceNode& node : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
        item->setText(0, node.text);
        item->setIcon(0, ReferenceIcon(node.image));
        item->setToolTip(0, ReferenceHint(node.image));
        item->setData(0, NameRole, node.name);
        item->setData(0, ImageRole, node.image);
        item->setData(0, DepthRole, node.depth);
        item->setData(0, FilledRole, !node.hasChildren);
        item->setChildIndicatorPolicy(node.hasChildren
                                          ? QTreeWidgetItem::ShowIndicator
                                          : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }
}

void TColReferencesDlg::Expanded(QTreeWidgetItem& item) {
    if (item.data(0, FilledRole).toBool())
        return;
    item.setData(0, FilledRole, true);
    const TReferenceTree& model = item.treeWidget() == stvInRefers ? *m_inRefers : *m_calcOrder;
    TReferenceNode node{item.text(0), item.data(0, ImageRole).toInt(),
                        item.data(0, NameRole).toString(), item.data(0, DepthRole).toInt(), true};
    AddNodes(&item, *item.treeWidget(), model.Children(node));
}

void TColReferencesDlg::Fill(const QStringList& references, const QStringList& inverse,
                             const TDataSet& columns) {
    ssStubCols.Close();
    ssStubCols.Open();
    columns.ForEachRecord([&] {
        ssStubCols.AppendRecord({columns.FieldByName(u"Name"_s).Value(),
                                 columns.FieldByName(u"CalcOrder"_s).Value(),
                                 columns.FieldByName(u"ID"_s).Value()});
    });
    std::vector<std::pair<QString, int>> roots;
    ssStubCols.ForEachRecord([&] {
        roots.emplace_back(ssStubCols.FieldByName(u"Name"_s).AsString(),
                           ssStubCols.FieldByName(u"CalcOrder"_s).AsInteger());
    });
    m_calcOrder = std::make_unique<TReferenceTree>(references, false);
    m_inRefers = std::make_unique<TReferenceTree>(inverse, true);
    stvCalcOrder->clear();
    stvInRefers->clear();
    AddNodes(nullptr, *stvCalcOrder, m_calcOrder->Roots(roots));
    AddNodes(nullptr, *stvInRefers, m_inRefers->Roots(roots));
}

void TColReferencesDlg::ShowReferences(const QStringList& references, const QStringList& inverse,
                                       const TDataSet& columns) {
    Fill(references, inverse, columns);
    exec();
}

} // namespace tessara::columnedit
