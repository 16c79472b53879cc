#include "platform/grid/GridFooter.h"

#include "platform/data/DataSet.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridHeader.h"
#include "platform/grid/GridView.h"
#include "platform/grid/TitlePainter.h"
#include "platform/grid/Totals.h"
#include "platform/ui/Guard.h"
#include "platform/values/FloatFormat.h"

#include <QHelpEvent>
#include <QPainter>

namespace tessara {
namespace {

QString ComputeTotal(const TGridColumn& column) {
    const TField* field = column.Field();
    if (!field || column.TotalKind() == gkList)
        return {};
    TTotal total(column.TotalKind());
    column.Grid().Records().ReadRecords(false, [&] { total.Add(*field); });
    const Variant result = total.Result();
    const bool formatted =
        result.IsNumber() && column.TotalKind() != gkCount && !field->DisplayFormat().isEmpty();
    const QString text =
        formatted ? FormatFloat(field->DisplayFormat(), result.ToDouble()) : result.ToString();
    return column.TotalFormat().isEmpty() ? text
                                          : QString(column.TotalFormat()).replace(u"%s"_s, text);
}

} // namespace

TGridFooter::TGridFooter(TCoolGrid& grid) : QWidget(&grid), m_grid(grid) {
    hide();
}

void TGridFooter::DropTotals() {
    m_totals.clear();
    update();
}

QString TGridFooter::TotalText(const TGridColumn& column) const {
    if (!m_totals.contains(&column))
        m_totals.insert(&column, ComputeTotal(column));
    return m_totals.value(&column);
}

void TGridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TTitlePainter titles(m_grid, painter);
    titles.Face(rect().adjusted(0, 0, 1, 1));
    painter.fillRect(0, 0, width(), 1, palette().mid());
    const QList<TGridColumn*>& shown = m_grid.Columns().Shown();
    const TGridHeader& header = m_grid.View().Titles();
    for (int i = 0; i < std::min<qsizetype>(header.count(), shown.size()); ++i) {
        const QRect cell = CellRect(i);
        if (!cell.intersects(rect()))
            continue;
        TCellLook look;
        look.font = TitleFont(m_grid);
        look.alignment = shown[i]->Alignment();
        DescribeSafely(look, [&] { look.text = TotalText(*shown[i]); });
        titles.Face(cell);
        TCellPainter(painter, palette()).Cell(cell.adjusted(0, 0, -1, -1), look);
    }
}

bool TGridFooter::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto& help = static_cast<QHelpEvent&>(*event);
    const QList<TGridColumn*>& shown = m_grid.Columns().Shown();
    const int count = std::min<int>(m_grid.View().Titles().count(), shown.size());
    for (int i = 0; i < count; ++i)
        if (const QRect cell = CellRect(i); cell.contains(help.pos()))
            Guard([&] {
                const QString total = TotalText(*shown[i]);
                TCellLook look;
                look.font = TitleFont(m_grid);
                look.text = total;
                const TCellLayout layout(cell.adjusted(0, 0, -1, -1), look);
                ShowCellHint(*this, cell, help.globalPos(),
                             TextFits(layout, look) ? QString() : total);
            });
    return true;
}

QRect TGridFooter::CellRect(int index) const {
    const TGridHeader& header = m_grid.View().Titles();
    return {header.x() + header.sectionViewportPosition(index), 1, header.sectionSize(index),
            height()};
}

} // namespace tessara
