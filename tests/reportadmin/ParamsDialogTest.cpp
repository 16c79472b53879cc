#include "reportadmin/ParamsDialog.h"

#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"
#include "support/WindowTest.h"
#include "support/grid/GridDriver.h"

#include <QComboBox>
#include <QLineEdit>

namespace tessara::test {
namespace {

using reportadmin::TFrmParams;

class TParams : public TInterfacedObject<IParamsCollection> {
public:
    explicit TParams(std::vector<TReportParam> items) : m_items(std::move(items)) {}
    int Count() override { return int(m_items.size()); }
    TReportParam Item(int index) override { return m_items.at(size_t(index)); }

private:
    std::vector<TReportParam> m_items;
};

/// Latin and Cyrillic identifiers on three levels, and one without an identifier.
std::vector<TReportParam> Tree() {
    return {{u"Период"_s, u"PERIOD"_s, 0},
            {u"Год"_s, u"YEAR"_s, 1},
            {u"Квартал"_s, u"Квартал"_s, 1},
            {u"Месяц"_s, u"MONTH"_s, 2},
            {u"Организация"_s, u"Организация"_s, 0},
            {u"Отдел"_s, u"@DEPT"_s, 1},
            {u"Сотрудник"_s, u"_EMP"_s, 2},
            {u"Пустой"_s, u""_s, 0},
            {u"Счет"_s, u"ACC"_s, 0}};
}

const QString Everything = u"PERIOD,YEAR,Квартал,MONTH,Организация,@DEPT,_EMP,ACC"_s;

class ParamsDialogTest : public WindowTest {
protected:
    Ref<TParams> params = MakeRef<TParams>(Tree());
    TFrmParams dialog{*params};

    TObjectInspector& Rows() { return dialog.Inspector(); }
    TProperty& RowOf(const QString& id) { return Rows().PropByTab(id); }
    /// Opens the dialog on `value`, lets `act` work in it and accepts; answers the value.
    QString Edit(QString value, bool wildcard, const QString& allowed,
                 const std::function<void()>& act = {}) {
        dialogs.Handle([&](QWidget& shown) {
            if (act)
                act();
            Trigger(shown, u"tbAccept");
        });
        EXPECT_TRUE(dialog.EditVisibleParams(value, wildcard, allowed));
        EXPECT_TRUE(dialogs.IsDone());
        return value;
    }
    void Search(const QString& text, int type, int field) {
        Find<QComboBox>(dialog, u"beType").setCurrentIndex(type);
        Find<QComboBox>(dialog, u"beField").setCurrentIndex(field);
        Find<QLineEdit>(dialog, u"eStr").setText(text);
    }
};

TEST_F(ParamsDialogTest, ChosenRowsThatTheTemplateDoesNotAllowAreRedAndKept) {
    const QString value = Edit(u"YEAR,Организация,GONE"_s, false, u"period,Year,MONTH,ACC"_s, [&] {
        EXPECT_EQ(RowNames(Rows()),
                  (QStringList{u"Период"_s, u"Год"_s, u"Месяц"_s, u"Организация"_s, u"Счет"_s}));
        EXPECT_TRUE(RowOf(u"YEAR"_s).Checked());
        EXPECT_EQ(RowOf(u"YEAR"_s).NameColor(), QColor(Qt::blue));
        EXPECT_EQ(RowOf(u"YEAR"_s).Hint(), u"Видимо(YEAR)");
        EXPECT_EQ(RowOf(u"Организация"_s).NameColor(), QColor(Qt::red));
        EXPECT_EQ(RowOf(u"Организация"_s).Hint(), u"Некорректно(Организация)");
        EXPECT_FALSE(RowOf(u"PERIOD"_s).Checked());
        EXPECT_EQ(RowOf(u"PERIOD"_s).Hint(), u"Скрыто(PERIOD)");
        EXPECT_TRUE(RowOf(u"PERIOD"_s).Bold());
        EXPECT_FALSE(RowOf(u"YEAR"_s).Bold());
    });
    // An identifier that the tree no longer has is dropped.
    EXPECT_EQ(value, u"YEAR,Организация");
    EXPECT_EQ(dialog.DescribeParams(u"PERIOD,YEAR,Квартал,MONTH,GONE"_s),
              u"- Период\n\r    Год\n\r  - Квартал\n\r      Месяц\n\r<нет>GONE");

    // Cancel leaves the value as it was.
    QString kept = u"YEAR"_s;
    dialogs.Handle([](QWidget& shown) { Trigger(shown, u"tbCancel"); });
    EXPECT_FALSE(dialog.EditVisibleParams(kept, false, Everything));
    EXPECT_EQ(kept, u"YEAR");
}

TEST_F(ParamsDialogTest, ACheckReachesTheAncestorsAndAnUncheckTheWholeBranch) {
    EXPECT_EQ(Edit({}, false, Everything,
                   [&] {
                       Row(Rows(), u"MONTH").ClickCheck();
                       EXPECT_TRUE(RowOf(u"Квартал"_s).Checked());
                       EXPECT_TRUE(RowOf(u"PERIOD"_s).Checked());
                       EXPECT_FALSE(RowOf(u"YEAR"_s).Checked());
                       Row(Rows(), u"PERIOD").ClickCheck();
                       for (const QString& id : {u"PERIOD"_s, u"Квартал"_s, u"MONTH"_s})
                           EXPECT_FALSE(RowOf(id).Checked()) << id.toStdString();
                       Row(Rows(), u"@DEPT").ClickCheck();
                   }),
              u"Организация,@DEPT,_EMP");
}

TEST_F(ParamsDialogTest, TheWildcardModeGivesBackTheHiddenIdentifiersOfTheValue) {
    EXPECT_EQ(Edit(u"ACC,Организация,@DEPT"_s, true, {},
                   [&] {
                       EXPECT_EQ(RowNames(Rows()), (QStringList{u"Квартал"_s, u"Организация"_s}));
                       // Checking a parent leaves its hidden children as they are.
                       Row(Rows(), u"Квартал").ClickCheck();
                       EXPECT_FALSE(RowOf(u"MONTH"_s).Checked());
                   }),
              u"Квартал,Организация,ACC,@DEPT");
    // An allowed Latin identifier is offered.
    Edit({}, true, u"YEAR"_s, [&] {
        EXPECT_EQ(RowNames(Rows()), (QStringList{u"Год"_s, u"Квартал"_s, u"Организация"_s}));
    });
}

TEST_F(ParamsDialogTest, TheFilterShowsMatchesWithTheirAncestorsAndKeepsTheChecks) {
    EXPECT_EQ(
        Edit({}, false, Everything,
             [&] {
                 Search(u"сотр"_s, 0, 0);
                 Trigger(dialog, u"tbFilter");
                 EXPECT_EQ(RowNames(Rows()),
                           (QStringList{u"Организация"_s, u"Отдел"_s, u"Сотрудник"_s}));
                 Row(Rows(), u"_EMP").ClickCheck();
                 Trigger(dialog, u"tbFilter");
                 EXPECT_EQ(RowNames(Rows()).size(), 8);
                 EXPECT_TRUE(RowOf(u"_EMP"_s).Checked());
                 // By identifier and exactly: only the row itself and its ancestors.
                 Search(u"month"_s, 1, 1);
                 Trigger(dialog, u"tbFilter");
                 EXPECT_EQ(RowNames(Rows()), (QStringList{u"Период"_s, u"Квартал"_s, u"Месяц"_s}));
                 Trigger(dialog, u"tbFilter");
             }),
        u"Организация,@DEPT,_EMP");
}

TEST_F(ParamsDialogTest, FindStartsAfterTheCurrentRowAndNamesWhatItMissed) {
    Edit({}, false, u"PERIOD,YEAR,MONTH,Квартал,ACC"_s, [&] {
        // Nothing chosen: the search starts at the second row and reaches the first last.
        Search(u"о"_s, 0, 0);
        Trigger(dialog, u"tbFind");
        EXPECT_EQ(Rows().Current()->Tab(), u"YEAR");
        Trigger(dialog, u"tbFind");
        EXPECT_EQ(Rows().Current()->Tab(), u"PERIOD");
        Search(u"month"_s, 1, 1);
        Trigger(dialog, u"tbFind");
        EXPECT_EQ(Rows().Current()->Tab(), u"MONTH");
        // A containment search passes hidden rows.
        dialogs.ExpectMessage(u"Параметр содержащий строку \"ОТДЕЛ\" отсутствует"_s);
        Search(u"отдел"_s, 0, 0);
        Trigger(dialog, u"tbFind");
        dialogs.ExpectMessage(u"Параметр c идентификатором \"XYZ\" отсутствует"_s);
        Search(u"xyz"_s, 1, 1);
        Trigger(dialog, u"tbFind");
        dialogs.ExpectMessage(u"Параметр c именем \"ОТД\" отсутствует"_s);
        Search(u"отд"_s, 1, 0);
        Trigger(dialog, u"tbFind");
        EXPECT_EQ(Rows().Current()->Tab(), u"MONTH");
        // An exact search finds a hidden row too, says so and leaves the choice where it was.
        dialogs.ExpectMessage(u"Параметр с именем \"ОТДЕЛ\" скрыт"_s);
        Search(u"отдел"_s, 1, 0);
        Trigger(dialog, u"tbFind");
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_EQ(Rows().Current()->Tab(), u"MONTH");
    });
}

} // namespace
} // namespace tessara::test
