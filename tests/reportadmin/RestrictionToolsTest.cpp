#include "reportadmin/ReportAdmin.h"

#include "host/client/MainWindow.h"
#include "host/client/PageView.h"
#include "platform/core/Files.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"
#include "reportadmin/ParamsDialog.h"
#include "reportadmin/TemplateCommands.h"
#include "reportadmin/model/AdminUtils.h"
#include "support/WindowTest.h"
#include "support/grid/GridDriver.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace tessara::test {
namespace {

using host::TZepHostWindow;
using reportadmin::TaxReportAdm;

/// The report administrator in the host over its seeded store, as a user starts it.
class RestrictionToolsTest : public WindowTest {
protected:
    void TearDown() override { qunsetenv("Tovena.AppFlags"); }

    void Open(bool maker = false) {
        if (maker)
            qputenv("Tovena.AppFlags", "1");
        window = std::make_unique<TZepHostWindow>();
        Activate(*window);
        ASSERT_TRUE(window->ShowPage(4));
        Settle();
        section = dynamic_cast<TaxReportAdm*>(window->CurrentPage()->ActiveModule());
        ASSERT_TRUE(section);
    }
    QWidget& Form() { return section->Form(); }
    TCoolGrid& Captions() { return Find<TCoolGrid>(Form(), u"cgCaptions"); }
    TStaticSet& Caption() { return section->Config().ssCaption; }
    TCellDriver ParamsCell() {
        Settle();
        return Cell(Captions(), Caption().RowIndex(), u"Params");
    }
    void SetParams(const QString& value) {
        Caption().Edit();
        Caption()[u"Params"_s].SetValue(value);
        Caption().Post();
    }
    /// Runs `action` and answers the title and the text of the text window that it shows.
    std::pair<QString, QString> ShownText(const std::function<void()>& action) {
        std::pair<QString, QString> shown;
        dialogs.Handle([&](QWidget& dialog) {
            shown = {dialog.windowTitle(), Find<QPlainTextEdit>(dialog, u"mmText").toPlainText()};
            static_cast<QDialog&>(dialog).reject();
        });
        action();
        Settle();
        EXPECT_TRUE(dialogs.IsDone());
        return shown;
    }

    std::unique_ptr<TZepHostWindow> window;
    TaxReportAdm* section = nullptr;
};

TEST_F(RestrictionToolsTest, TheParametersOfAReportAreChosenFromThoseItsTemplateAllows) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // A system report cannot be edited here, but its hint lists its parameters.
    ASSERT_TRUE(Caption().Locate(u"CLS"_s, 120000));
    EXPECT_EQ(ParamsCell().Hint(), u"  - Период\n- Организация");

    ASSERT_TRUE(Caption().Locate(u"CLS"_s, 3456));
    TStaticSet& detail = section->Config().ssDetail;
    ASSERT_TRUE(detail.Locate(u"SubCLS"_s, 2));
    dialogs.Handle([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Общие параметры");
        auto& rows = Find<TObjectInspector>(dialog, u"oiParams");
        SavePicture(dialog, u"RevAdm-Params"_s);
        // The first page of "Ведомость.xlc" computes the balance; the account is not its own.
        EXPECT_EQ(RowNames(rows),
                  (QStringList{u"Период"_s, u"Дата начала"_s, u"Дата окончания"_s, u"Организация"_s,
                               u"Подразделение"_s, u"Филиал"_s, u"Счет"_s}));
        EXPECT_EQ(rows.PropByTab(u"Счет"_s).NameColor(), QColor(Qt::red));
        EXPECT_EQ(Row(rows, u"Счет").Hint(), u"Некорректно(Счет)");
        Row(rows, u"DATE_END").ClickCheck();
        Row(rows, u"Период").ClickCheck();
        EXPECT_FALSE(rows.PropByTab(u"DATE_END"_s).Checked());
        Row(rows, u"Подразделение").ClickCheck();
        EXPECT_TRUE(rows.PropByTab(u"Организация"_s).Checked());
        EXPECT_FALSE(rows.PropByTab(u"BRANCH"_s).Checked());
        Find<QLineEdit>(dialog, u"eStr").setText(u"фил"_s);
        Trigger(dialog, u"tbFilter");
        EXPECT_EQ(RowNames(rows), (QStringList{u"Организация"_s, u"Филиал"_s}));
        Row(rows, u"BRANCH").ClickCheck();
        Trigger(dialog, u"tbFilter");
        EXPECT_TRUE(rows.PropByTab(u"BRANCH"_s).Checked());
        Trigger(dialog, u"tbAccept");
    });
    Settle();
    Cell(Find<TCoolGrid>(Form(), u"cgDetail"), detail.RowIndex(), u"Params").ClickEllipsis();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(detail[u"Params"_s].AsString(), u"Организация,Подразделение,BRANCH,Счет");
    EXPECT_EQ(Cell(Find<TCoolGrid>(Form(), u"cgDetail"), detail.RowIndex(), u"Params").Hint(),
              u"- Организация\n  - Подразделение\n    Филиал\n  - Счет");

    // Without a template there is nothing to allow.
    ASSERT_TRUE(Caption().Locate(u"CLS"_s, 3480));
    Caption().Edit();
    Caption()[u"Template"_s].Clear();
    Caption().Post();
    dialogs.ExpectMessage(u"Не могу установить доступные ограничения для элемента, так как имя "
                          u"шаблона не задано"_s);
    ParamsCell().ClickEllipsis();
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(RestrictionToolsTest, TheMakerChoosesAmongTheOwnParametersAndKeepsTheHostsOnes) {
    ASSERT_NO_FATAL_FAILURE(Open(true));
    ASSERT_TRUE(Caption().Locate(u"CLS"_s, 120000));
    SetParams(u"Период,CURRENCY,Организация"_s);
    dialogs.Handle([&](QWidget& dialog) {
        auto& rows = Find<TObjectInspector>(dialog, u"oiParams");
        EXPECT_EQ(RowNames(rows), (QStringList{u"Год"_s, u"Квартал"_s, u"Период"_s,
                                               u"Организация"_s, u"Подразделение"_s, u"Счет"_s}));
        Row(rows, u"Год").ClickCheck();
        Trigger(dialog, u"tbAccept");
    });
    ParamsCell().ClickEllipsis();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Caption()[u"Params"_s].AsString(), u"Год,Период,Организация,CURRENCY");
}

TEST_F(RestrictionToolsTest, TheMakerListsAlgorithmsFindsTemplatesAndInvalidParameters) {
    ASSERT_NO_FATAL_FAILURE(Open(true));
    EXPECT_EQ(ShownText([&] { Trigger(Form(), u"tbBadRestrictions"); }),
              std::pair(u"Список отчетов с некорректными параметрами ограничений "_s,
                        u"Номер: 00.34.70 Имя: Табель\n\nПериод\nПодразделение\n\n"
                        u"Номер: 00.34.80 Имя: Отпуска\n\nГод\n\n"
                        u"Номер: 12.00.00 Имя: Баланс\n\nОрганизация\n\n"_s));

    ASSERT_TRUE(Caption().Locate(u"CLS"_s, 120000));
    EXPECT_EQ(ShownText([&] { Trigger(Form(), u"tbShowAlgorithms"); }),
              std::pair(u"Список алгоритмов"_s, u"\nОбороты\nОстатки"_s));
    // A derived template shows its base's algorithms with its own.
    ASSERT_TRUE(Caption().Locate(u"CLS"_s, 131000));
    EXPECT_EQ(ShownText([&] { Trigger(Form(), u"tbShowAlgorithms"); }).second,
              u"\nИсполнениеСметы\nРасчетСметы");

    dialogs.Enter(u"обороты"_s);
    EXPECT_EQ(ShownText([&] { Trigger(Form(), u"tbFindAlgorithm"); }),
              std::pair(u"Список шаблонов, использующих алгоритм обороты"_s,
                        u"Ведомость.xlc\nБаланс.xlc\nОборотная ведомость.xlc\n"
                        u"Контроль платежей.xlm\nРеестр платежей.clx"_s));
    dialogs.Enter(u"Подписи"_s);
    EXPECT_EQ(
        ShownText([&] { Trigger(Form(), u"miFindSection"); }),
        std::pair(u"Список шаблонов, использующих секцию Подписи"_s, u"Баланс.xlc\nСмета.sts"_s));
    dialogs.Enter(u"Налоги"_s);
    EXPECT_EQ(ShownText([&] { Trigger(Form(), u"miFindAlgorithm"); }).second,
              u"Алгоритм не используется ни в одном из шаблонов");
}

TEST_F(RestrictionToolsTest, TheSeedHoldsTheTemplatesOfItsReportsAndTheParameterTree) {
    ASSERT_NO_FATAL_FAILURE(Open());
    QStringList missing;
    QStringList missingScripts;
    const TStaticSet& scripts =
        static_cast<TStaticSet&>(*Find<TCoolGrid>(section->Form(), u"cgGenData").DataSet());
    // A base made up for sub-reports whose base is missing has no template.
    const auto check = [&](const TStaticSet& set) {
        if (const TField* fictive = set.FindField(u"FictiveRecord"_s);
            fictive && fictive->AsInteger())
            return;
        if (const QString script = set[u"Generation"_s].AsString();
            !script.isEmpty() && scripts.Lookup(u"Name"_s, script, u"Name"_s).IsNull())
            missingScripts << script;
        for (const QString& reference :
             section->TemplateCommands().References(set[u"Template"_s].AsString()))
            if (!section->TemplateCommands().TemplateExists(reference))
                missing << reference;
    };
    TStaticSet& detail = section->Config().ssDetail;
    for (Caption().First(); !Caption().Eof(); Caption().Next()) {
        check(Caption());
        detail.ForEachRecord([&] { check(detail); });
    }
    EXPECT_EQ(missing, QStringList{});
    EXPECT_EQ(missingScripts, QStringList{});
    QStringList kinds;
    for (const QString& file :
         reportadmin::ListFiles(section->TemplateRoot(), u"*.Xlc;*.Xlm;*.Clx;*.Sts;*.tmf;*.cld"_s,
                                reportadmin::ListFlag::Recursive))
        if (!kinds.contains(ExtractFileExt(file).toLower()))
            kinds << ExtractFileExt(file).toLower();
    kinds.sort();
    EXPECT_EQ(kinds,
              (QStringList{u".cld"_s, u".clx"_s, u".sts"_s, u".tmf"_s, u".xlc"_s, u".xlm"_s}));
    const Ref<IParamsCollection> params =
        As<IParamsCollection>(window->Project().Paths().GetObject(PathObject::Params));
    ASSERT_TRUE(params);
    EXPECT_GT(params->Count(), 10);
}

} // namespace
} // namespace tessara::test
