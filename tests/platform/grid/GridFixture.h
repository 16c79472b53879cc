#pragma once

#include "platform/data/NumericFields.h"
#include "platform/data/StaticSet.h"
#include "platform/data/TextFields.h"
#include "support/grid/GridDriver.h"

namespace tessara::test {

/// A table of four goods, and a window for the widget that shows it.
class GoodsTest : public WindowTest {
protected:
    GoodsTest() {
        goods.AddField<TStringField>(u"Name"_s, 12).SetDisplayLabel(u"Название"_s);
        goods.AddField<TFloatField>(u"Price"_s).SetDisplayLabel(u"Цена"_s);
        goods.AddField<TStringsField>(u"Kind"_s).SetItems({u"Фрукт"_s, u"Овощ"_s});
        goods.AddField<TBooleanField>(u"Sold"_s);
        goods.Open();
        goods.AppendRecord({u"Яблоко", 12.5, 0, true});
        goods.AppendRecord({u"Ёлка", 300.0, Variant::Null(), false});
        goods.AppendRecord({u"Арбуз", 7.0, 0, false});
        goods.AppendRecord({u"Репа", 7.0, 1, true});
        goods.First();
    }

    void Show(QWidget* widget) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(widget);
        layout->addWidget(other);
        window.resize(640, 320);
        Activate(window);
        widget->setFocus();
        Settle();
    }

    TStaticSet goods;
    QWidget window;
    QLineEdit* other = new QLineEdit(&window);
};

class GridTest : public GoodsTest {
protected:
    GridTest() {
        grid.SetDataSet(&goods);
        grid.Columns().AddAllFields();
        grid.OnNotify = [this](TGridNotification code) { notified.append(code); };
        Show(&grid);
    }

    QString Names() { return ColumnTexts(grid, u"Name").join(u' '); }

    QList<TGridNotification> notified;
    TCoolGrid& grid = *new TCoolGrid(&window);
};

} // namespace tessara::test
