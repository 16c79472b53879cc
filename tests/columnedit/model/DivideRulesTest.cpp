#include "columnedit/model/DivideRules.h"
#include "support/Sandbox.h"

namespace tessara::columnedit {
namespace {

TEST(DivideRulesTest, OpensTestsAndStoresTheDivision) {
    TDivideState state = DivideStateOf(1000, 0);
    EXPECT_EQ(state.shownDivisor, 1000);
    EXPECT_EQ(DivideTest(state, 123456789), u"123457");
    state.rounding = 1;
    EXPECT_EQ(DivideTest(state, 123456789), u"123456,8");
    EXPECT_EQ(ColumnDivision(state), (std::pair{100, 10}));

    const TDivideState stored = DivideStateOf(10, 100);
    EXPECT_EQ(stored.shownDivisor, 1000);
    EXPECT_EQ(stored.rounding, 2);

    TDivideState one = DivideStateOf(1, 0);
    EXPECT_EQ(ColumnDivision(one), (std::pair{1, 0}));
    one.roundWhole = true;
    EXPECT_EQ(ColumnDivision(one), (std::pair{1, 1}));
    // Too many rounding digits for the divisor go back to none.
    TDivideState ten{10, 3, false};
    EXPECT_EQ(DivideTest(ten, 125), u"12");
    EXPECT_EQ(ten.rounding, 0);
}

} // namespace
} // namespace tessara::columnedit
