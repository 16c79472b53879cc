#include "platform/api/RegPickDlg.h"
#include "platform/com/Activation.h"
#include "platform/core/Files.h"
#include "platform/data/PackedTable.h"
#include "platform/data/RegistryRows.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridView.h"
#include "platform/grid/TableTreeView.h"
#include "platform/ulx/QuickCPU.h"
#include "support/Sandbox.h"
#include "support/WindowTest.h"
#include "viewer/regpick/RegDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace tessara::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using viewer::TRegDlg;

/// A registry of two branches of programs, and a dialog object over it.
class RegPickTest : public WindowTest {
protected:
    RegPickTest() {
        Program(u"Отчеты\\Месяц"_s, u"итог.ulx"_s);
        Program(u"Отчеты\\Месяц"_s, u"свод.ulx"_s);
        Program(u"Отчеты\\Год"_s, u"баланс.ulx"_s);
        key->OpenNode(u"Отчеты\\Месяц"_s)->Entry(u"Ширина"_s)->SetAsInteger(5);
        dlg->SetRegistryKey(key);
        dlg->SetOptions(0);
        dlg->SetPath({});
        dlg->SetFileName({});
        dlg->ClearFilters();
    }
    ~RegPickTest() override { form().hide(); }

    void Program(const QString& path, const QString& name) {
        key->OpenNode(path)->Entry(name)->SetData("Main;", RegType::Program);
    }

    static TRegDlg& form() { return viewer::SharedRegDlg(); }
    static QStringList Shown() {
        QStringList names;
        TStaticSet& entries = form().Entries();
        entries.ForEachRecord([&] { names << entries.FieldByName(u"Name"_s).AsString(); });
        return names;
    }
    static void Select(const QString& name) {
        form().Tree().expandAll();
        const auto found = form().Tree().findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        form().Tree().SelectNode(found[0]);
    }
    static void Choose(const QString& text) {
        Retype(Find<QLineEdit>(form(), u"eName"), text);
        Trigger(form(), u"bChoose");
        Settle();
    }
    /// Runs Execute with `act` inside the dialog, and answers its result.
    bool Execute(std::function<void()> act) {
        dialogs.Handle([act](QWidget& window) {
            EXPECT_EQ(&window, &form());
            act();
            if (window.isVisible())
                Trigger(window, u"bCancel");
        });
        return dlg->Execute();
    }

    Ref<IRegistryKey> key = CreateObject<IRegistry>(CLSID_FileRegistry)->Key();
    Ref<IRegPickDlg> dlg = CreateObject<IRegPickDlg>(CLASS_RegPickDlg);
};

TEST_F(RegPickTest, MembersAndTheFormThatEveryObjectShares) {
    EXPECT_EQ(dlg->Caption(), u"Открыть");
    dlg->SetPath(u"Отчеты\\Месяц\\"_s);
    EXPECT_EQ(dlg->Path(), u"Отчеты\\Месяц");
    dlg->SetPath(u"Отчеты\\\\"_s);
    EXPECT_EQ(dlg->Path(), u"Отчеты\\");

    EXPECT_FALSE(Execute([] {}));
    EXPECT_EQ(dlg->FilterCount(), 1);
    EXPECT_EQ(std::tuple(dlg->FilterName(0), dlg->FilterMask(0), dlg->FilterExt(0)),
              std::tuple(u"Все узлы"_s, 511, QString()));
    EXPECT_EQ(dlg->FilterIndex(), 0);
    for (const int outside : {-1, 1}) {
        EXPECT_EQ(dlg->FilterMask(outside), 0);
        EXPECT_EQ(dlg->FilterName(outside), u"");
        EXPECT_EQ(dlg->FilterExt(outside), u"");
        dlg->SetFilterMask(outside, 5);
    }

    dlg->ClearFilters();
    dlg->AddFilter(128, u".ulx"_s, u"Программы"_s);
    dlg->AddFilter(4, {}, u"Числа"_s);
    dlg->SetCaption(u"Выбор"_s);
    dlg->SetOptions(3);
    dlg->SetFilterEnabled(false);
    const Ref<IRegPickDlg> second = CreateObject<IRegPickDlg>(CLASS_RegPickDlg);
    EXPECT_NE(second.Get(), dlg.Get());
    EXPECT_EQ(second->Caption(), u"Выбор");
    EXPECT_EQ(second->FilterCount(), 2);
    EXPECT_EQ(second->Options(), 3);
    EXPECT_FALSE(second->FilterEnabled());
    EXPECT_EQ(second->FilterIndex(), 0);
    dlg->SetCaption(u"Открыть"_s);
}

TEST_F(RegPickTest, AtItsStartingSizeTheEntriesShowTheirTypeBesideTheirName) {
    for (int i = 0; i < 40; ++i)
        Program(u"Отчеты\\Месяц"_s, u"программа%1.ulx"_s.arg(i));
    Execute([] {
        Select(u"Месяц"_s);
        Settle();
        const TGridView& view = Find<TCoolGrid>(form(), u"cgEntries").View();
        // The type pictures and the whole name column fit beside the tree, also with a
        // vertical scroll bar, so nothing scrolls the type out of sight.
        EXPECT_TRUE(view.verticalScrollBar()->isVisible());
        EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
    });
}

TEST_F(RegPickTest, StartingPathIgnoresOnlyLatinCaseAndCanHideTheTree) {
    key->OpenNode(u"Data\\Sub"_s)->Entry(u"x"_s)->SetAsInteger(1);
    dlg->SetOptions(RegPickOption::HideTree | RegPickOption::ExistingEntry);
    dlg->SetPath(u"DATA\\sub"_s);
    Execute([] {
        EXPECT_EQ(form().StatusPath(), u"Data\\Sub");
        EXPECT_FALSE(form().Tree().isVisible());
    });
    dlg->SetPath(u"ОТЧЕТЫ\\Месяц"_s);
    Execute([] {
        EXPECT_TRUE(form().Tree().isVisible());
        // Typed, a name is found whatever the case of its letters.
        Select(u"Год"_s);
        Choose(u"МЕСЯЦ"_s);
        EXPECT_EQ(form().StatusPath(), u"Отчеты\\Месяц");
    });
}

TEST_F(RegPickTest, ExistingEntryFollowsTypedNodesUntilANameIsAccepted) {
    dlg->SetOptions(RegPickOption::ExistingEntry);
    dlg->SetPath(u"Отчеты"_s);
    EXPECT_TRUE(Execute([] {
        EXPECT_THAT(Shown(), IsEmpty());
        Choose(u"Год"_s);
        ASSERT_TRUE(form().isVisible());
        EXPECT_EQ(form().StatusPath(), u"Отчеты\\Год");
        EXPECT_THAT(Shown(), ElementsAre(u"баланс.ulx"));
        Choose(u"Месяц\\свод.ulx"_s);
    }));
    EXPECT_EQ(dlg->Path(), u"Отчеты\\Месяц");
    EXPECT_EQ(dlg->FileName(), u"свод.ulx");

    // Cancelling keeps both; the next showing starts from them.
    EXPECT_FALSE(Execute([] {
        EXPECT_EQ(form().StatusPath(), u"Отчеты\\Месяц");
        EXPECT_EQ(Find<QLineEdit>(form(), u"eName").text(), u"свод.ulx");
        Retype(Find<QLineEdit>(form(), u"eName"), u"другой"_s);
    }));
    EXPECT_EQ(dlg->FileName(), u"свод.ulx");

    dlg->SetOptions(0);
    EXPECT_TRUE(Execute([] { Choose(u"Новый\\отчет.ulx"_s); }));
    EXPECT_EQ(dlg->FileName(), u"Новый\\отчет.ulx");
    EXPECT_EQ(dlg->Path(), u"Отчеты\\Месяц");
}

TEST_F(RegPickTest, FiltersByTypeBitAndExtension) {
    const auto node = key->OpenNode(u"Типы"_s);
    node->Entry(u"строка"_s)->SetAsString(u"т"_s);
    node->Entry(u"чужой"_s)->SetData("x", 9);
    node->Entry(u"a.ULX"_s)->SetData("x", RegType::Program);
    node->Entry(u"b.ulz"_s)->SetData("x", RegType::Program);
    node->Entry(u"c"_s)->SetData("x", RegType::Program);
    dlg->AddFilter(2, {}, u"Строки"_s);
    dlg->AddFilter(4, {}, u"Числа"_s);
    dlg->AddFilter(1, {}, u"Прочие"_s);
    dlg->AddFilter(128, u".ulx"_s, u"Программы"_s);
    dlg->SetPath(u"Типы"_s);
    Execute([] {
        auto& box = Find<QComboBox>(form(), u"cbFilter");
        const std::vector<std::pair<QString, QStringList>> cases{
            {u"Строки"_s, {u"строка"_s}},
            {u"Числа"_s, {}},
            {u"Прочие"_s, {u"чужой"_s}},
            {u"Программы"_s, {u"a.ULX"_s}},
        };
        for (const auto& [filter, names] : cases) {
            test::Choose(box, filter);
            EXPECT_EQ(Shown(), names) << filter.toStdString();
        }
    });
}

TEST_F(RegPickTest, NewNodesAreRefusedForABackslashOrASiblingsNameAndKeepTheirEdit) {
    dlg->SetPath(u"Отчеты"_s);
    Execute([this] {
        TTableTreeView& tree = form().Tree();
        tree.setFocus();
        Press(tree, u"Insert");
        Settle();
        const QPointer editor = dynamic_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        const auto enter = [&](const QString& name) {
            Retype(*editor, name);
            Press(*editor, u"Return");
            Settle();
        };
        // The same rule and words as in every window that names a node; an empty or blank name
        // would open the parent itself. A refused name stays in its edit, to be mended.
        for (const QString& bad : {u"a\\b"_s, QString(), u"   "_s}) {
            dialogs.ExpectMessage(u"Недопустимое имя узла \""_s + bad +
                                  u"\": имя не может быть "
                                  u"пустым и не может содержать символ \"\\\""_s);
            enter(bad);
            EXPECT_TRUE(dialogs.IsDone()) << bad.toStdString();
            ASSERT_TRUE(editor && editor->isVisible()) << bad.toStdString();
            EXPECT_EQ(editor->text(), bad);
        }
        dialogs.ExpectMessage(u"Узел \"Отчеты\\месяц\" уже существует"_s);
        enter(u"месяц"_s);
        ASSERT_TRUE(editor && editor->isVisible());
        EXPECT_THAT(key->OpenNode(u"Отчеты"_s)->ChildNames(), ElementsAre(u"Месяц", u"Год"));
        EXPECT_FALSE(key->OpenNode(u"a"_s)->Exists());

        enter(u"Квартал"_s);
        const auto made = key->OpenNode(u"Отчеты\\Квартал"_s);
        ASSERT_TRUE(made->Exists());
        EXPECT_EQ(form().Nodes().FieldByName(u"ID"_s).AsInteger(), made->Id());
        EXPECT_EQ(form().StatusPath(), u"Отчеты\\Квартал");
    });
}

TEST_F(RegPickTest, DeletingANodeThatHoldsAnythingAsks) {
    key->OpenNode(u"Пустой"_s)->Id();
    key->OpenNode(u"Скрытый"_s)->Entry(u"число"_s)->SetAsInteger(1);
    key->OpenNode(u"Родитель\\Ребенок"_s)->Id();
    dlg->AddFilter(128, {}, u"Программы"_s);
    Execute([this] {
        TTableTreeView& tree = form().Tree();
        const auto remove = [&](const QString& path) {
            Select(path);
            ASSERT_EQ(form().StatusPath(), path);
            tree.setFocus();
            Press(tree, u"Delete");
            Settle();
        };
        dialogs.Answer(Button::No, u"Раздел содержит значения, удалить?"_s);
        remove(u"Скрытый"_s);
        dialogs.Answer(Button::No, u"Раздел содержит значения"_s);
        remove(u"Родитель"_s);
        EXPECT_TRUE(key->OpenNode(u"Скрытый"_s)->Exists());
        EXPECT_TRUE(key->OpenNode(u"Родитель\\Ребенок"_s)->Exists());

        remove(u"Пустой"_s);
        dialogs.Answer(Button::Yes, u"Раздел содержит значения"_s);
        remove(u"Родитель"_s);
        EXPECT_FALSE(key->OpenNode(u"Пустой"_s)->Exists());
        EXPECT_FALSE(key->OpenNode(u"Родитель"_s)->Exists());
        EXPECT_FALSE(form().Nodes().Locate(u"Name"_s, u"Ребенок"_s));
    });
}

TEST_F(RegPickTest, ImportWritesEveryRowWithItsBytesUnchanged) {
    QByteArray everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte.append(char(byte));
    TStaticSet rows;
    DefineRegistryRows(rows);
    rows.AppendRecord({u"Импорт\\Программы", u"первая.ulx", RegType::Program, everyByte});
    rows.AppendRecord(
        {u"Импорт\\Программы", u"Ширина", RegType::Integer, QByteArray("\7\0\0\0", 4)});
    rows.AppendRecord({u"Отчеты\\Месяц", u"свод.ulx", RegType::Program, QByteArray("Новый;")});
    TStream packed;
    PackMappedData(rows, packed);
    const QString file = QDir::home().filePath(u"Импорт.rg"_s);
    SaveFile(file, packed.Bytes());

    Execute([&] {
        dialogs.ChooseFile(file, u"Файл реестра"_s);
        Trigger(form(), u"tbImport");
        Select(u"Импорт"_s);
        dlg->SetOptions(RegPickOption::ExistingEntry);
        Choose(u"Программы"_s);
        EXPECT_THAT(Shown(), ElementsAre(u"первая.ulx", u"Ширина"));
    });
    const auto node = key->OpenNode(u"Импорт\\Программы"_s);
    EXPECT_EQ(node->Entry(u"первая.ulx"_s)->Data(), everyByte);
    EXPECT_EQ(node->Entry(u"первая.ulx"_s)->DataType(), RegType::Program);
    EXPECT_EQ(node->Entry(u"ширина"_s)->AsInteger(), 7);
    EXPECT_EQ(key->OpenNode(u"Отчеты\\Месяц"_s)->Entry(u"свод.ulx"_s)->Data(), "Новый;");

    // A damaged file writes nothing.
    rows.AppendRecord({u"Битый", u"первая", RegType::String, QByteArray("x")});
    TStream whole;
    PackMappedData(rows, whole);
    TStream damaged(whole.Bytes().left(whole.Size() - 3));
    EXPECT_THROW(ImportRegistryRows(damaged, *key), Exception);
    EXPECT_FALSE(key->OpenNode(u"Битый"_s)->Exists());
}

TEST_F(RegPickTest, TheFormStepsAsideWhileTheImportFileIsChosen) {
    bool shownDuringTheChoice = true;
    const QString file = QDir::home().filePath(u"Ширина.rg"_s);
    TStaticSet rows;
    DefineRegistryRows(rows);
    rows.AppendRecord({u"Импорт", u"Ширина", RegType::Integer, QByteArray("\7\0\0\0", 4)});
    TStream packed;
    PackMappedData(rows, packed);
    SaveFile(file, packed.Bytes());

    const bool chosen = Execute([&] {
        dialogs.Handle([&](QWidget& chooser) {
            shownDuringTheChoice = form().isVisible();
            dynamic_cast<QFileDialog&>(chooser).reject();
        });
        Trigger(form(), u"tbImport");
        EXPECT_TRUE(form().isVisible());
        dialogs.ChooseFile(file);
        Trigger(form(), u"tbImport");
        EXPECT_TRUE(form().isVisible());
        // The form is still the one the caller waits for.
        Select(u"Импорт"_s);
        Choose(u"Импорт"_s);
    });
    EXPECT_TRUE(chosen);
    EXPECT_FALSE(shownDuringTheChoice);
    EXPECT_EQ(key->OpenNode(u"Импорт"_s)->Entry(u"Ширина"_s)->AsInteger(), 7);
}

TEST_F(RegPickTest, TheSampleRegistryFileHoldsProgramsThatCompile) {
    ImportRegistryFile(SourcePath(u"samples/programs.rg"_s), *key);
    const auto node = key->OpenNode(u"Примеры\\Отчеты"_s);
    int programs = 0;
    for (const QString& name : node->EntryNames()) {
        const auto entry = node->Entry(name);
        if (entry->DataType() != RegType::Program)
            continue;
        ++programs;
        ulx::TQuickCPU cpu;
        QString error;
        cpu.OnError = [&](const QString& text, const ulx::TLexeme& at) {
            error = u"%1: %2"_s.arg(at.Line).arg(text);
        };
        EXPECT_TRUE(cpu.Compile(entry->AsString(), name))
            << name.toStdString() << " " << error.toStdString();
    }
    EXPECT_EQ(programs, 2);
}

TEST_F(RegPickTest,
       TabGoesFromTheNameThroughTheBottomRowsToTheTreeAndTheEntriesNeverToAHiddenTree) {
    dlg->SetPath(u"Отчеты\\Месяц"_s);
    for (const int options : {0, int(RegPickOption::HideTree)}) {
        dlg->SetOptions(options);
        QStringList chain;
        Execute([&chain] { chain = TabOrder(form()); });
        // From the name that the dialog starts in, through the bottom rows, to the tree and
        // the entries above them.
        QStringList expected{u"eName"_s,   u"bChoose"_s, u"cbFilter"_s,
                             u"bCancel"_s, u"tvNodes"_s, u"cgEntries/QTableView"_s};
        if (options)
            expected.removeOne(u"tvNodes"_s);
        EXPECT_EQ(chain, expected) << options;
    }
}

} // namespace
} // namespace tessara::test
