#include "columnedit/model/ColumnRefs.h"

#include "platform/core/Text.h"
#include "platform/ulx/QuickCPU.h"

namespace tessara::columnedit {

QStringList CollectColumnRefs(const Ref<ITableInfoX>& columns, const QString& script) {
    QStringList names;
    if (!columns || script.trimmed().isEmpty())
        return names;
    const std::vector<Ref<IColumnInfoX>> items = columns->Items();
    ulx::TQuickCPU compiler;
    compiler.OnUnknownName = [&](const ulx::TLexeme& name) {
        for (const Ref<IColumnInfoX>& column : items)
            if (SameText(column->Name(), name.Text) || SameText(column->FieldName(), name.Text))
                names << column->Name();
        return true;
    };
    compiler.OnError = [](const QString&, const ulx::TLexeme&) {};
    try {
        compiler.Compile(script);
    } catch (const std::exception&) {
        // what was found before the error stands
    }
    return names;
}

} // namespace tessara::columnedit
