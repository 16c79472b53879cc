#include "columnedit/ToolFunctions.h"

#include "platform/grid/CellLayout.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"

#include "platform/com/Activation.h"

#include <QFontMetrics>
#include <QWidget>

namespace tessara::columnedit {

Ref<IZorEditor> CreateZorEditor() {
    const QString failure = u"Не могу создать ZorEditor.\r\nЗарегистрируйте ZorEdit.ocx"_s;
    try {
        if (Ref<IZorEditor> editor = CreateObject<IZorEditor>(CLASS_ZorEditor))
            return editor;
    } catch (const std::exception&) {
    }
    throw Exception(failure, HResult::ClassNotAvailable);
}

Ref<ITableInfoX> CreateTableInfo() {
    const QString failure = u"Не могу создать Tableinfo.\r\nЗарегистрируйте Tessara.ocx"_s;
    try {
        if (Ref<ITableInfoX> table = CreateObject<ITableInfoX>(CLSID_TableInfo))
            return table;
    } catch (const std::exception&) {
    }
    throw Exception(failure, HResult::ClassNotAvailable);
}

int GridTextWidth(const QString& text, const QWidget& grid) {
    return QFontMetrics(grid.font()).horizontalAdvance(text) + 6;
}

void FitRowNames(TObjectInspector& inspector, int most) {
    int widest = inspector.SplitPosition();
    for (const TProperty* row : inspector.Properties()) {
        TCellLook look;
        look.font = inspector.font();
        look.font.setBold(true);
        look.text = row->Name();
        look.level = row->Level();
        const TCellLayout layout(QRect(0, 0, QWIDGETSIZE_MAX, 20), look);
        const int text = QFontMetrics(look.font).horizontalAdvance(look.text);
        widest = std::max(widest, layout.Rect(TCellPart::Text).left() + text +
                                      2 * TCellLayout::TextMargin + 1);
    }
    inspector.SetSplitPosition(std::min(widest, std::max(most, inspector.SplitPosition())));
}

} // namespace tessara::columnedit
