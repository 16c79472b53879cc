#include "platform/grid/TableTreeView.h"
#include "platform/data/NumericFields.h"
#include "platform/data/StaticSet.h"
#include "platform/data/TextFields.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tessara::test {
namespace {

using testing::ElementsAre;

/// Nodes given as (id, text, parent); a parent that is missing puts its node at the top.
class TableTreeViewTest : public WindowTest {
protected:
    TableTreeViewTest() {
        nodes.AddField<TIntegerField>(u"ID"_s);
        nodes.AddField<TStringField>(u"Name"_s, 64);
        nodes.AddField<TIntegerField>(u"ParentID"_s);
        nodes.Open();
        // Children come before their parents on purpose: the order of records is no promise.
        for (const auto& [id, name, parent] :
             std::vector<std::tuple<int, QString, int>>{{3, u"Лист"_s, 2},
                                                        {2, u"Ветка"_s, 1},
                                                        {1, u"Корень"_s, 0},
                                                        {4, u"Второй"_s, 1},
                                                        {5, u"Сирота"_s, 99}})
            nodes.AppendRecord({id, name, parent});
        nodes.SetNumberFields(u"ID"_s);
        tree->SetDataSet(&nodes, u"ID"_s, u"Name"_s, u"ParentID"_s);
        (new QVBoxLayout(&window))->addWidget(tree);
        Activate(window);
        tree->setFocus();
    }

    QStringList Paths() const {
        QStringList paths;
        QTreeWidgetItemIterator item(tree);
        for (; *item; ++item)
            paths << tree->GetNodePath(*item);
        return paths;
    }

    QStringList Names() const {
        QStringList names;
        nodes.ForEachRecord([&] { names << nodes.FieldByName(u"Name"_s).AsString(); });
        return names;
    }

    void TypeIntoEditor(const QString& text) {
        Settle();
        auto* editor = dynamic_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        Retype(*editor, text);
        Press(*editor, u"Return");
        Settle();
    }

    TStaticSet nodes;
    QWidget window;
    TTableTreeView* tree = new TTableTreeView;
};

TEST_F(TableTreeViewTest, BuildsByParentAndNamesPaths) {
    EXPECT_THAT(Paths(), ElementsAre(u"Корень", u"Корень\\Ветка", u"Корень\\Ветка\\Лист",
                                     u"Корень\\Второй", u"Сирота"));
    EXPECT_EQ(tree->NodeId(tree->ItemById(3)), 3);
    EXPECT_EQ(tree->ChildNamed(tree->ItemById(1), u"ВЕТКА"_s), tree->ItemById(2));

    // A rebuild keeps the selected and the expanded nodes.
    tree->ItemById(1)->setExpanded(true);
    tree->SelectNode(tree->ItemById(4));
    nodes.AppendRecord({6, u"Новый", 4});
    tree->Rebuild();
    EXPECT_EQ(tree->currentItem(), tree->ItemById(4));
    EXPECT_TRUE(tree->ItemById(1)->isExpanded());
    EXPECT_EQ(tree->GetNodePath(tree->ItemById(6)), u"Корень\\Второй\\Новый");
}

TEST_F(TableTreeViewTest, InsertAndRenamePostRecordsAndARefusalLeavesNothing) {
    tree->SelectNode(tree->ItemById(2));
    Press(*tree, u"Insert");
    TypeIntoEditor(u"Побег"_s);
    ASSERT_EQ(nodes.RecordCount(), 6);
    EXPECT_EQ(nodes.FieldByName(u"ParentID"_s).AsInteger(), 2);
    const int id = nodes.FieldByName(u"ID"_s).AsInteger();
    EXPECT_EQ(tree->GetNodePath(tree->ItemById(id)), u"Корень\\Ветка\\Побег");

    nodes.BeforePost = [] { throw Exception(u"Нельзя"_s); };
    dialogs.ExpectMessage(u"Нельзя"_s);
    Press(*tree, u"Insert");
    TypeIntoEditor(u"Лишний"_s);
    dialogs.ExpectMessage(u"Нельзя"_s);
    tree->SelectNode(tree->ItemById(4));
    Press(*tree, u"F2");
    TypeIntoEditor(u"Другой"_s);
    EXPECT_EQ(nodes.RecordCount(), 6);
    EXPECT_EQ(tree->ItemById(4)->text(0), u"Второй");
    EXPECT_EQ(Paths().size(), 6);

    nodes.BeforePost = nullptr;
    Press(*tree, u"F2");
    TypeIntoEditor(u"Другой"_s);
    EXPECT_TRUE(nodes.Locate(u"ID"_s, 4));
    EXPECT_EQ(nodes.FieldByName(u"Name"_s).AsString(), u"Другой");

    // Escape drops a node that was never posted.
    Press(*tree, u"Insert");
    Settle();
    Press(*QApplication::focusWidget(), u"Escape");
    Settle();
    EXPECT_EQ(Paths().size(), 6);
}

TEST_F(TableTreeViewTest, DeleteAsksTheOwnerAndTakesTheRecordsBelow) {
    int deleteEvents = 0;
    nodes.BeforeDelete = [&] { ++deleteEvents; };
    bool agree = false;
    tree->OnDeleteQuery = [&](QTreeWidgetItem* item) {
        EXPECT_EQ(tree->NodeId(item), 2);
        return agree;
    };
    tree->SelectNode(tree->ItemById(2));
    Press(*tree, u"Delete");
    EXPECT_EQ(nodes.RecordCount(), 5);

    agree = true;
    Press(*tree, u"Delete");
    EXPECT_THAT(Names(), ElementsAre(u"Корень", u"Второй", u"Сирота"));
    EXPECT_EQ(deleteEvents, 1);
    EXPECT_FALSE(tree->ItemById(3));
    EXPECT_THAT(Paths(), ElementsAre(u"Корень", u"Корень\\Второй", u"Сирота"));
}

TEST_F(TableTreeViewTest, ALazyTreeMakesChildrenWhenTheyAreFirstNeeded) {
    tree->LazyChildren = true;
    tree->Rebuild();
    EXPECT_THAT(Paths(), ElementsAre(u"Корень", u"Сирота"));
    QTreeWidgetItem* top = tree->ItemById(1);
    EXPECT_TRUE(tree->HasChildren(top));
    EXPECT_FALSE(tree->HasChildren(tree->ItemById(5)));
    EXPECT_EQ(tree->ItemById(3), nullptr) << "below a node that never opened";

    // A lookup by name makes what it compares; opening makes the rest only once.
    QTreeWidgetItem* branch = tree->ChildNamed(top, u"ветка"_s);
    ASSERT_NE(branch, nullptr);
    top->setExpanded(true);
    EXPECT_EQ(top->childCount(), 2);
    branch->setExpanded(true);
    tree->SelectNode(tree->ItemById(3));

    // A rebuild opens the same nodes again and keeps the selection, below unopened parents too.
    nodes.AppendRecord({6, u"Новый", 3});
    tree->Rebuild();
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->GetNodePath(tree->currentItem()), u"Корень\\Ветка\\Лист");
    EXPECT_TRUE(tree->ItemById(2)->isExpanded());
    EXPECT_EQ(tree->ItemById(6), nullptr);

    // Deleting a node takes the records below it that were never shown.
    tree->OnDeleteQuery = [](QTreeWidgetItem*) { return true; };
    tree->SelectNode(tree->ItemById(2));
    Press(*tree, u"Delete");
    EXPECT_THAT(Names(), ElementsAre(u"Корень", u"Второй", u"Сирота"));
    EXPECT_THAT(Paths(), ElementsAre(u"Корень", u"Корень\\Второй", u"Сирота"));
}

} // namespace
} // namespace tessara::test
