#include "columnedit/ToolFunctions.h"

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

} // namespace tessara::columnedit
