#include "columnedit/model/ScriptRename.h"
#include "platform/com/Activation.h"
#include "support/Sandbox.h"

namespace tessara::columnedit {
namespace {

TEST(ScriptRenameTest, ReplacesWholeWordsOnly) {
    struct Case {
        QString text, word, replacement, expected;
    };
    const Case cases[] = {
        // the occurrence inside a longer word no longer stops the rest
        {u"A+A1+A"_s, u"A"_s, u"B"_s, u"B+A1+B"_s},
        // nor is the end of a longer word hit
        {u"XA+A"_s, u"A"_s, u"B"_s, u"XA+B"_s},
        {u"col1 := Col1 * 2"_s, u"COL1"_s, u"Поле"_s, u"Поле := Поле * 2"_s},
        {u"Сумма+СуммаН"_s, u"сумма"_s, u"S"_s, u"S+СуммаН"_s},
        {u"x := A"_s, u"A"_s, u"B"_s, u"x := B"_s},
        {u"Цена"_s, u""_s, u"B"_s, u"Цена"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceWord(c.text, c.word, c.replacement), c.expected) << c.text.toStdString();
}

TEST(ScriptRenameTest, PairsApplyInOnePassAndResultsAreNotRenamedAgain) {
    EXPECT_EQ(ReplaceWords(u"A + B"_s, {{u"A"_s, u"B"_s}, {u"B"_s, u"A"_s}}), u"B + A");
    EXPECT_EQ(ReplaceWords(u"A"_s, {{u"A"_s, u"X"_s}, {u"a"_s, u"Y"_s}}), u"Y");
}

class ScriptRenameColumnsTest : public testing::Test {
protected:
    ScriptRenameColumnsTest() {
        Add(u"Цена"_s, u"PRICE"_s, ColumnKind::Standard);
        Add(u"Кол"_s, u"QTY"_s, ColumnKind::Standard);
        Add(u"Итог"_s, {}, ColumnKind::Script);
    }
    void Add(const QString& name, const QString& field, int kind) {
        const Ref<IColumnInfoX> column = table->Add();
        column->SetName(name);
        column->SetFieldName(field);
        column->SetKind(kind);
    }
    Ref<ITableInfoX> table = CreateObject<ITableInfoX>(CLSID_TableInfo);
};

TEST_F(ScriptRenameColumnsTest, SwitchesBetweenNamesAndFieldNames) {
    const QString script = u"Результат := Цена * Кол + Итог; // Ценник"_s;
    const QString fields = NamesToFieldNames(script, table);
    // A script column has no field: its name stays rather than vanishing.
    EXPECT_EQ(fields, u"Результат := PRICE * QTY + Итог; // Ценник");
    EXPECT_EQ(FieldNamesToNames(fields, table), script);
}

} // namespace
} // namespace tessara::columnedit
