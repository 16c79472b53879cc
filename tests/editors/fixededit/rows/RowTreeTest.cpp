#include "editors/fixededit/rows/RowTree.h"
#include "editors/fixededit/rows/Rounding.h"
#include "editors/fixededit/rows/RowExpression.h"
#include "support/Sandbox.h"

namespace tessara::fixededit {
namespace {

using testing::ElementsAre;

struct TPage : TRowOwner {
    explicit TPage(QStringList expressions) : expressions(std::move(expressions)) {}
    int RowCount() const override { return std::max<int>(expressions.size(), 8); }
    QString RowExpression(int row) const override { return expressions.value(row); }

    QStringList expressions;
};

/// "0(1 -2[error])"
QString Outline(const TCustomRowTree& parent) {
    QStringList items;
    for (const auto& node : parent) {
        items.append((node->Negative ? "-" : "") + QString::number(node->Row));
        if (!node->Errors.isEmpty())
            items.back() += u"[%1]"_s.arg(node->Errors);
        if (node->Count() > 0)
            items.back() += u"(%1)"_s.arg(Outline(*node));
    }
    return items.join(u' ');
}

TEST(RowTree, BuildsTheForestAndNamesEachFault) {
    const std::pair<QStringList, QString> cases[] = {
        {{"1 2-3:5+"}, "0(1 2 -3 -4 -5)"},
        {{"", "-2+3", "4+5"}, "1(-2(4 5) 3)"},
        {{"", "4+5", "3-1"}, "2(3 -1(4 5))"},
        {{"", "", "1:3"}, "2[Строка 2 ссылается сама на себя]"},
        {{"8"}, "0[Строка 8 выходит за пределы диапазона]"},
        {{"1++2"}, "0[Ожидается номер строки (+)]"},
        {{":5"}, "0[Не могу определить первую строку диапозона]"},
        {{"5:3"}, "0[Не верное задание диапазона]"},
        {{"-"}, "0[Не верное выражение]"},
        {{"", "2", "1"}, "1(2[Циклическая ссылка](1))"},
        {{"1+3", "3", "", "4"}, "0(1[Строки 3 используются несколько раз в выражениях](3(4)) 3)"},
    };
    for (const auto& [expressions, outline] : cases) {
        const TPage page(expressions);
        TRowTree tree(&page);
        tree.BuildTree();
        EXPECT_EQ(Outline(tree), outline);
    }
}

TEST(RowTree, AVeryLongChainNeedsNoDeepStack) {
    TPage page({});
    for (int row = 1; row < 100'000; ++row)
        page.expressions.append(QString::number(row));
    page.expressions.append(QString());
    TRowTree tree(&page);
    tree.BuildTree();
    tree.RoundTree(0);
    EXPECT_EQ(tree.Count(), 1);
}

TEST(RowTree, RenumbersForAnInsertedOrDeletedRow) {
    const std::tuple<QStringView, int, QString> cases[] = {
        {u"1+3:5", 2, "1+4:6"}, {u"1+3:5", 6, "1+3:6"}, {u"1+3:5", -4, "1+3:4"},
        {u"1+3:5", -2, "+2:4"}, {u"1+2", -3, "1"},      {u"1 2", 0, "2+3"},
        {u"1-3:4", -4, "1-3"},  {u"1-4:4", -5, "1"},    {u"1+5:3", 9, "1"},
        {u"4", 5, "4"},
    };
    for (const auto& [expression, shift, renumbered] : cases)
        EXPECT_EQ(RenumberRowExpression(expression, shift), renumbered);
}

TEST(RowTree, SignsIgnoreRowsBeyondThePage) {
    const TPage page({"1-2+x+99", "6:2000000000"});
    EXPECT_THAT(TRowTree(&page).GetRowSigns(0), ElementsAre(8, 1, -1, 0, 0, 0, 8, 8));
}

struct TValueTree : TCustomRowTree {
    TValueTree(std::vector<double>& values, int row = 0, bool negative = false)
        : TCustomRowTree(row, negative), values(values) {}
    int RowCount() const override { return 5; }
    QString GetRowExpression(int row) const override {
        return QStringList{"1-2", "3+4"}.value(row);
    }
    double GetValue(int) const override { return values[Row]; }
    void SetValue(int, double value) override { values[Row] = value; }
    std::unique_ptr<TCustomRowTree> Create(int row, bool negative, int) const override {
        return std::make_unique<TValueTree>(values, row, negative);
    }

    std::vector<double>& values;
};

TEST(RowTree, RoundedTotalsEqualTheirRoundedParts) {
    std::vector values{3.3, 4.75, 1.45, 2.35, 2.4};
    TValueTree tree(values);
    tree.BuildTree();
    tree.RoundTree(0);
    EXPECT_THAT(values, ElementsAre(3, 5, 2, 2, 3));

    values = {9.6, 4, 1.4, 2, 2};
    tree.RoundTree(0);
    EXPECT_THAT(values, ElementsAre(10, 4, 1, 2, 2));
    EXPECT_EQ(tree[0]->Errors, "Суммы не совпадают");

    double total = 3;
    std::vector parts{1.0};
    EXPECT_THROW(RoundArray(total, parts), Exception);
    EXPECT_EQ(RoundHalfAway(-2.4999995), -3);
}

} // namespace
} // namespace tessara::fixededit
