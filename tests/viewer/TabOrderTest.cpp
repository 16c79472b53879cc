#include "framework/adapters/AdapterInterfaces.h"
#include "framework/adapters/Adapters.h"
#include "framework/adapters/StaticSetAdapter.h"
#include "platform/api/DataLimit.h"
#include "platform/api/ReportSheet.h"
#include "platform/api/ReportTemplates.h"
#include "platform/com/Activation.h"
#include "platform/core/Files.h"
#include "platform/data/StaticSet.h"
#include "platform/report/Report.h"
#include "support/Sandbox.h"
#include "support/WindowTest.h"
#include "viewer/ShowTemplates.h"
#include "viewer/UlxShow.h"

namespace tessara::viewer {
namespace {

using test::Trigger;

/// Each window of the viewer, as a script opens it, and what Tab goes through in it: every control
/// once, in the order of the layout, from the top left to the buttons at the bottom.
class TabOrderTest : public test::WindowTest {
protected:
    TabOrderTest() {
        staff.AddField(u"ID"_s, TFieldType::Integer);
        staff.AddField(u"NAME"_s, TFieldType::String, 40);
        staff.Open();
        staff.AppendRecord({1, u"Иванов"_s});
    }

    /// The Tab order of the window that showing `object` opens; `inside` names a button of it
    /// that opens a second window, whose order is given instead.
    QStringList OrderOf(const std::function<void()>& show, const QString& inside = {}) {
        QStringList order;
        dialogs.Handle([&](QWidget& window) {
            if (inside.isEmpty()) {
                order = test::TabOrder(window);
            } else {
                dialogs.Handle([&](QWidget& second) {
                    order = test::TabOrder(second);
                    dynamic_cast<QDialog&>(second).reject();
                });
                Trigger(window, inside);
            }
            dynamic_cast<QDialog&>(window).reject();
        });
        show();
        EXPECT_TRUE(dialogs.IsDone());
        return order;
    }

    test::TSandbox sandbox;
    TStaticSet staff;
};

TEST_F(TabOrderTest, TabGoesThroughEveryControlOfEachWindowInTheOrderOfItsLayout) {
    const Ref<IUnknown> data = GetDataSetAdapter(nullptr, &staff, 0);
    const auto sheet = CreateObject<IZorSheet>(CLSID_ZorSheet);
    sheet->Add(u"Слой"_s)->Resize(2, 2);
    const auto templates = CreateTemplateCollection();
    templates->LoadFromFile(test::SourcePath(u"samples/budget.sts"_s));
    const Ref<IVariables> collection = report::NewVariables();
    collection->SetValue(u"Сумма"_s, 12.5);
    const auto limits = CreateObject<IDataLimit>(CLASS_DataLimit);
    limits->SetYearMonth(2024, 3);

    const Ref<IUnknown> changed =
        StaticSetFromFile(test::SourcePath(u"samples/staff-changed.dst"_s));
    const auto shown = [](const Ref<IUnknown>& object) {
        return [object] { ShowObjectInViewer(object); };
    };
    const auto compared = [&] { MakeRef<TUlxShow>()->ShowDifferencesExcept(data, changed, 1, {}); };
    const struct {
        const char* window;
        std::function<void()> show;
        QString inside;
        QStringList order;
    } cases[] = {
        {"table", shown(data), {}, {u"cgData/QTableView"_s, u"btOk"_s, u"btCancel"_s}},
        {"statistics",
         shown(data),
         u"ShowStaticSetProperties"_s,
         {u"oiPropStaticSet"_s, u"btClose"_s}},
        {"collection", shown(collection), {}, {u"oiPropCollection"_s, u"btClose"_s}},
        {"object",
         shown(As<IAbstractDataSet>(data)->Fields(0)),
         {},
         {u"qt_tabwidget_tabbar"_s, u"oiProperties"_s, u"btClose"_s}},
        {"sheet", shown(sheet), {}, {u"lbZorSheet"_s, u"bOK"_s}},
        {"stratum", shown(sheet->Item(0)), {}, {u"cgZorStratum/QTableView"_s, u"bOK"_s}},
        {"params",
         shown(templates->Item(0)->TempParams()),
         {},
         {u"cgTempParamsX/QTableView"_s, u"bOK"_s}},
        {"templates",
         shown(templates),
         {},
         {u"qt_tabwidget_tabbar"_s, u"qt_tabwidget_tabbar"_s, u"CGFields/QTableView"_s,
          u"ioProperty"_s, u"btClose"_s}},
        {"column set",
         shown(templates->Item(0)->TableInfo()),
         {},
         {u"CGFields/QTableView"_s, u"ioProperty"_s, u"btClose"_s}},
        {"limits", shown(limits), {}, {u"oiPropDataLimits"_s, u"bClearLimits"_s, u"btClose"_s}},
        {"limit dialog",
         shown(limits),
         u"tbSetYearMonth"_s,
         {u"oiDateLimits"_s, u"bbOK"_s, u"bbEscape"_s}},
        {"comparison",
         compared,
         {},
         {u"cgLeft/QTableView"_s, u"cgRight/QTableView"_s, u"btClose"_s}},
        {"file selection",
         compared,
         u"tbLoadFile"_s,
         {u"cbOlddataFirst"_s, u"beFirstFile"_s, u"btFirstFile"_s, u"cbOlddataSecond"_s,
          u"beSecondFile"_s, u"btSecondFile"_s, u"eFieldsNotCompare"_s, u"btOk"_s, u"btCancel"_s}},
        {"stream",
         shown(MakeStream(QByteArray("abc"))),
         {},
         {u"oiStream"_s, u"bSaveToFile"_s, u"btClose"_s}},
    };
    for (const auto& test : cases) {
        const QStringList order = OrderOf(test.show, test.inside);
        EXPECT_EQ(order, test.order) << test.window;
    }
}

} // namespace
} // namespace tessara::viewer
