#include "platform/report/Report.h"

#include "platform/report/StylesStorage.h"
#include "platform/report/ZorStyle.h"
#include "platform/report/ZorTemplates.h"
#include "platform/report/ZorViewer.h"

namespace tessara::report {

Ref<IVariables> NewVariables() {
    return MakeRef<TVariables>();
}

Ref<ITableInfoX> NewTableInfo() {
    return MakeRef<TTableInfo>();
}

Ref<ITableListX> NewTableList() {
    return MakeRef<TTableList>();
}

Ref<IZorTemplates> NewTemplates() {
    return MakeRef<TZorTemplates>();
}

Ref<IZorSheet> NewSheet() {
    return MakeRef<TZorSheet>();
}

Ref<IZorStyle> NewStyle() {
    return MakeRef<TZorStyle>();
}

Ref<IZorStorage> NewStylesStorage() {
    return MakeRef<TStylesStorage>();
}

Ref<IZorViewer> NewViewer() {
    return MakeRef<TZorViewer>();
}

} // namespace tessara::report
