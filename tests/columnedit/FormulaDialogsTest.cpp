#include "columnedit/FormulaDialogs.h"
#include "EditorFixture.h"

#include <QTreeWidget>

namespace tessara::test {
namespace {

using namespace columnedit;

/// The tree as "text:image" lines, indented by level, each node opened as the user would.
QStringList Outline(const QTreeWidgetItem& parent, int level = 0) {
    QStringList lines;
    for (int index = 0; index < parent.childCount(); ++index) {
        QTreeWidgetItem& item = *parent.child(index);
        item.setExpanded(true);
        lines << QString(level * 2, u' ') + item.text(0) + u':' +
                     QString::number(item.data(0, Qt::UserRole).toInt());
        lines << Outline(item, level + 1);
    }
    return lines;
}

class FormulaDialogsTest : public EditorTest {};

TEST_F(FormulaDialogsTest, FormulaPartsNameTheirColumns) {
    // The sheet table starts in column B, row 5.
    sink->OnGetProperty = [](TxProperty property, int, Variant& value) {
        if (property == prFormula)
            value = u"C5+D6*2-$Z$9"_s;
        else if (property == prLeftCol)
            value = 2;
        else if (property == prTableRow)
            value = 5;
    };
    const Ref<IZorTemplate> page = PageWith({u"Код"_s, u"Цена"_s, u"Сумма"_s});
    page->TableInfo()->Item(0)->SetKind(ColumnKind::Formula);
    page->TableInfo()->Item(2)->SetNote(u"итог строки"_s);
    editor->InitProperties(enmXLC);
    editor->SetEnableFormulaParsing(true);
    editor->SetZorTemplate(page);
    Show();
    dialogs.Handle([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Код = C5+D6*2-$Z$9");
        auto& grid = Find<TCoolGrid>(dialog, u"cgFormula");
        EXPECT_EQ(Titles(grid), (QStringList{u"Часть формулы"_s, u"Имя"_s, u"Примечание"_s}));
        EXPECT_EQ(ColumnTexts(grid, u"section"),
                  (QStringList{u"C5"_s, u"+"_s, u"D6"_s, u"*2-"_s, u"$Z$9"_s}));
        EXPECT_EQ(ColumnTexts(grid, u"Name"), (QStringList{u"Цена"_s, {}, u"Сумма(1)"_s, {}, {}}));
        EXPECT_EQ(ColumnTexts(grid, u"Note"), (QStringList{{}, {}, u"итог строки"_s, {}, {}}));
        EXPECT_EQ(dynamic_cast<TDecipher&>(dialog).StatusText(), u"{Цена}+{Сумма(1)}*2-");
        Trigger(dialog, u"btClose");
    });
    Press(u"tbShowFormula"_s);
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(FormulaDialogsTest, CalculationOrderShowsWhoNeedsWhom) {
    const Ref<IZorTemplate> page = PageWith({u"Цена"_s});
    const Ref<IColumnInfoX> twice = page->TableInfo()->Add();
    twice->SetName(u"Двойная"_s);
    twice->SetKind(ColumnKind::Script);
    twice->SetScript(u"начало Результат := Цена * 2 конец."_s);
    editor->InitProperties(enmXLC);
    editor->SetZorTemplate(page);
    Show();
    dialogs.Handle([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Порядок вычисления колонок");
        auto& order = dynamic_cast<TColReferencesDlg&>(dialog);
        // Computed last comes first.
        EXPECT_EQ(Outline(*order.CalcOrderTree().invisibleRootItem()),
                  (QStringList{u"Двойная:4"_s, u"  Цена:0"_s, u"Цена:0"_s}));
        EXPECT_EQ(Outline(*order.DependencyTree().invisibleRootItem()),
                  (QStringList{u"Двойная:4"_s, u"Цена:0"_s, u"  Двойная:4"_s}));
        EXPECT_FALSE(order.CalcOrderTree().topLevelItem(0)->icon(0).isNull());
        Trigger(dialog, u"btClose");
    });
    Press(u"tbReferences"_s);
    EXPECT_TRUE(dialogs.IsDone());
}

} // namespace
} // namespace tessara::test
