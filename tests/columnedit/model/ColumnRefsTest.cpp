#include "columnedit/model/ColumnRefs.h"
#include "platform/com/Activation.h"
#include "support/Sandbox.h"

namespace tessara::columnedit {
namespace {

TEST(ColumnRefsTest, NamesTheColumnsByNameOrFieldOncePerUse) {
    const Ref<ITableInfoX> columns = CreateObject<ITableInfoX>(CLSID_TableInfo);
    for (const auto& [name, field] :
         {std::pair{u"Сумма"_s, u"SUMMA"_s}, {u"Налог"_s, u"NALOG"_s}, {u"Прочее"_s, u"OTHER"_s}}) {
        const Ref<IColumnInfoX> column = columns->Add();
        column->SetName(name);
        column->SetFieldName(field);
    }
    EXPECT_EQ(CollectColumnRefs(columns, u"начало Результат := summa + Налог + SUMMA конец."_s),
              (QStringList{u"Сумма"_s, u"Налог"_s, u"Сумма"_s}));
    EXPECT_TRUE(CollectColumnRefs(columns, QString()).isEmpty());
    EXPECT_TRUE(CollectColumnRefs(columns, u"начало Результат := 1 конец."_s).isEmpty());
}

} // namespace
} // namespace tessara::columnedit
