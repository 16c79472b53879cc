#include "columnedit/ColumnDialogs.h"
#include "platform/com/Activation.h"
#include "support/WindowTest.h"

#include <QComboBox>

namespace tessara::test {
namespace {

using namespace columnedit;

class ColumnDialogsTest : public WindowTest {};

TEST_F(ColumnDialogsTest, DividerTestsLiveAndStoresOnOk) {
    TDivideDlg dialog;
    QString first, second;
    dialogs.Handle([&](QWidget&) {
        first = dialog.ResultText();
        Find<QComboBox>(dialog, u"btnRound").setCurrentIndex(1);
        second = dialog.ResultText();
        Trigger(dialog, u"btOk");
    });
    int divisor = 1000, skip = 0;
    EXPECT_TRUE(dialog.Execute(divisor, skip));
    EXPECT_EQ(first, u"123457");
    EXPECT_EQ(second, u"123456,8");
    EXPECT_EQ(divisor, 100);
    EXPECT_EQ(skip, 10);

    dialogs.Cancel();
    EXPECT_FALSE(dialog.Execute(divisor, skip));
    EXPECT_EQ(divisor, 100);
}

TEST_F(ColumnDialogsTest, ParametersRefuseBadAndRepeatedNames) {
    TParamsDlg dialog;
    const Ref<IVariables> values = CreateObject<IVariables>(CLSID_Variables);
    values->SetValue(u"A"_s, u"1"_s);
    dialogs.Handle([&](QWidget&) {
        TStaticSet& rows = dialog.Rows();
        rows.Append();
        EXPECT_EQ(rows.FieldByName(u"Param"_s).AsString(), u"Параметр1");
        rows.FieldByName(u"Param"_s).SetValue(u"a"_s);
        EXPECT_THROW(rows.Post(), Exception);
        rows.FieldByName(u"Param"_s).SetValue(u"B"_s);
        rows.FieldByName(u"Value"_s).SetValue(u"2"_s);
        rows.Post();
        Trigger(dialog, u"btOk");
    });
    EXPECT_TRUE(dialog.Execute(values));
    EXPECT_EQ(values->Count(), 2);
    EXPECT_EQ(values->Value(u"B"_s).ToString(), u"2");
}

} // namespace
} // namespace tessara::test
