#include "framework/sections/DecoratedSection.h"
#include "FakeProject.h"
#include "framework/adapters/GridParts.h"
#include "platform/com/rtti/Handles.h"

#include <QActionGroup>
#include <QPainter>
#include <QPixmap>
#include <QWidgetAction>

namespace tessara::test {
namespace {

QIcon Square() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

class TDecorated : public TDecoratedProjectSection {
public:
    TDecorated() : TDecoratedProjectSection(u"TDecorated"_s) {}
};

class DecoratedSectionTest : public testing::Test {
protected:
    Ref<TDecorated> section = MakeRef<TDecorated>();
    Ref<TFakeProject> host = MakeRef<TFakeProject>();
    TMainMenu* menu = new TMainMenu(&section->Form());
    TButtonList* buttons = new TButtonList(&section->Form());
    TStatusBarWrapper* panels = new TStatusBarWrapper(&section->Form());

    Variant Run(int action, const Variant& params = {}) {
        return section->Execute(static_cast<ModuleAction>(action), params);
    }
    void Start() {
        section->SetProject(Ref<IUnknown>(static_cast<IProjectManager*>(host.Get())));
        Run(2);
    }
};

TEST_F(DecoratedSectionTest, ActivationMergesMenuButtonsAndPanelsAndDeactivationTakesThemBack) {
    menu->Add(u"&Файл"_s, 1);
    buttons->AddAction(new QAction(u"Обновить"_s));
    panels->AddPanel({.text = u"Готово"_s});
    section->SetMainMenu(menu);
    section->SetToolButtonList(buttons);
    section->SetStatusBarWrapper(panels);
    bool managerInInit = true;
    section->OnInit = [&](TProjectSection&, const Variant&) {
        managerInInit = bool(section->ProjectManager());
    };
    Start();
    EXPECT_FALSE(managerInInit);
    EXPECT_TRUE(host->TakeCalls().isEmpty()); // nothing shows before activation

    Run(4);
    EXPECT_EQ(host->TakeCalls(),
              (QStringList{u"InsertMenu 1"_s, u"AddButtonList 1"_s, u"SetStatusPanels 1"_s}));
    EXPECT_EQ(host->menuModule, Ref<IProjectModule>(section));
    EXPECT_EQ(host->lists.at(0)->Section(),
              static_cast<IUnknown*>(static_cast<IProjectModule*>(section.Get())));

    section->UpdateMainMenu(false);
    EXPECT_EQ(host->TakeCalls(), QStringList{u"ReplaceMenu 1"_s});

    Run(5);
    EXPECT_EQ(host->TakeCalls(),
              (QStringList{u"RemoveMenu 1"_s, u"RemoveButtonList"_s, u"SetStatusPanels Null"_s}));
    section->UpdateMainMenu(false); // inactive: nothing to refresh
    EXPECT_TRUE(host->TakeCalls().isEmpty());

    Run(4);
    EXPECT_EQ(host->TakeCalls().first(), u"InsertMenu 2");
    Run(5);
    host->TakeCalls();
    Run(3);
    EXPECT_TRUE(host->TakeCalls().isEmpty());
    EXPECT_FALSE(section->ProjectManager());
}

TEST_F(DecoratedSectionTest, WithoutAProjectManagerNothingIsMergedAndNothingRaises) {
    section->SetMainMenu(menu);
    section->SetToolButtonList(buttons);
    section->SetStatusBarWrapper(panels);
    section->SetProject(MakeRef<TBareProject>());
    Run(2);
    EXPECT_EQ(Run(4), Variant(true));
    EXPECT_EQ(Run(5), Variant(true));
    EXPECT_FALSE(section->ProjectManager());
}

TEST_F(DecoratedSectionTest, ChangingTheButtonListWhileActiveSwapsItOnTheHost) {
    section->SetToolButtonList(buttons);
    Start();
    Run(4);
    host->TakeCalls();
    auto* other = new TButtonList(&section->Form());
    other->AddSeparator();
    other->AddSeparator();
    section->SetToolButtonList(other);
    EXPECT_EQ(host->TakeCalls(), (QStringList{u"RemoveButtonList"_s, u"AddButtonList 2"_s}));
    section->SetToolButtonList(other);
    EXPECT_TRUE(host->TakeCalls().isEmpty());
}

TEST_F(DecoratedSectionTest, DestroyedPartsAreDroppedAndTheirInterfacesGoEmpty) {
    section->SetMainMenu(menu);
    section->SetToolButtonList(buttons);
    section->SetStatusBarWrapper(panels);
    buttons->AddWidget(new QWidget);
    const Ref<IButtonList> list = buttons->Interface();
    ASSERT_EQ(list->Actions().size(), 1);
    EXPECT_TRUE(dynamic_cast<QWidgetAction*>(list->Actions().at(0)));
    delete menu;
    delete buttons;
    delete panels;
    EXPECT_FALSE(section->MainMenu());
    EXPECT_FALSE(section->ToolButtonList());
    EXPECT_FALSE(section->StatusBarWrapper());
    EXPECT_TRUE(list->Actions().isEmpty());
    EXPECT_FALSE(list->Section());

    Start();
    Run(4); // nothing left to merge
    EXPECT_EQ(host->TakeCalls(), QStringList{});
    EXPECT_EQ(Run(20, 1), Variant(false));
}

TEST_F(DecoratedSectionTest, AMenuCommandClicksTheItemWithThatNumber) {
    Start();
    EXPECT_EQ(Run(20, 7), Variant(false)); // no menu
    section->SetMainMenu(menu);
    TMenuItem* top = menu->Add(u"&Вид"_s, 10);
    int clicked = 0;
    QObject::connect(top->Add(u"&Крупнее"_s, 0x1234), &QAction::triggered, [&] { ++clicked; });
    top->AddSeparator();
    EXPECT_EQ(Run(20, 0x1234), Variant(true));
    EXPECT_EQ(Run(20, u"4660"_s), Variant(true)); // as the host may pass it
    EXPECT_EQ(clicked, 2);
    EXPECT_EQ(Run(20, 99), Variant(false));
    EXPECT_EQ(Run(20, 0), Variant(false)); // a separator is no command
}

TEST_F(DecoratedSectionTest, TheMenuIsDescribedItemByItem) {
    auto* images = new TImageList(&section->Form());
    images->SetImages({Square(), Square()});
    menu->SetImages(images);
    TMenuItem* top = menu->Add(u"&Правка"_s, 1);
    TMenuItem* own = top->Add(u"Своя картинка"_s, 2);
    own->setIcon(Square());
    own->SetImageIndex(1);
    top->Add(u"Из списка"_s, 3)->SetImageIndex(1);
    top->Add(u"За списком"_s, 4)->SetImageIndex(2);
    TMenuItem* radio = top->Add(u"Радио"_s, 5);
    radio->SetRadioItem(true);
    radio->setChecked(true);
    radio->setEnabled(false);
    TMenuItem* hidden = top->Add(u"Скрытый"_s, 6);
    hidden->setCheckable(true);
    hidden->setChecked(true);
    hidden->setVisible(false);

    const Variant whole = MenuToVariant(menu, {}, -1);
    ASSERT_EQ(whole.Items().size(), 9U);
    EXPECT_FALSE(whole.At(7).ToObject());
    EXPECT_EQ(whole.At(8), Variant(-1));
    const Variant items = whole.At(6).At(0).At(6);
    ASSERT_EQ(items.Items().size(), 5U);

    struct TRow {
        QString caption;
        int radio, state, command, picture, index;
    };
    const int listHandle = HandleOf(images);
    const TRow rows[] = {
        {u"Своя картинка"_s, 0, 0, 2, HandleOf(own), -1},
        {u"Из списка"_s, 0, 0, 3, listHandle, 1},
        {u"За списком"_s, 0, 0, 4, 0, -1},
        {u"Радио"_s, 0x200, 8 | 3, 5, 0, -1},
        {u"Скрытый"_s, 0, -1, 6, 0, -1},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Variant& item = items.At(static_cast<int>(i));
        EXPECT_EQ(item.Items().size(), 7U);
        EXPECT_EQ(item.At(0), Variant(rows[i].caption));
        EXPECT_EQ(item.At(1), Variant(rows[i].radio)) << i;
        EXPECT_EQ(item.At(2), Variant(rows[i].state)) << i;
        EXPECT_EQ(item.At(3), Variant(rows[i].command)) << i;
        EXPECT_EQ(item.At(4), Variant(rows[i].picture)) << i;
        EXPECT_EQ(item.At(5), Variant(rows[i].index)) << i;
        EXPECT_TRUE(item.At(6).IsEmpty()) << i;
    }
    EXPECT_EQ(ObjectFromHandle(listHandle), images);
    EXPECT_TRUE(MenuToVariant(nullptr, {}, -1).IsEmpty());
}

TEST_F(DecoratedSectionTest, StatusPanelsAreDescribedAndNoneIsAnEmptyArray) {
    Start();
    section->SetStatusBarWrapper(panels);
    Run(4);
    EXPECT_TRUE(host->panels.IsArray());
    EXPECT_TRUE(host->panels.Items().empty());
    panels->AddPanel({.text = u"Строка 1"_s,
                      .width = 120,
                      .alignment = StatusPanel::Center,
                      .bevel = StatusPanel::Raised,
                      .style = StatusPanel::OwnerDraw});
    section->UpdateStatusBar(false);
    const Variant panel = host->panels.At(0);
    EXPECT_EQ(panel.Items(), (std::vector<Variant>{u"Строка 1"_s, 120, StatusPanel::Center,
                                                   StatusPanel::Raised, StatusPanel::OwnerDraw}));
}

} // namespace
} // namespace tessara::test
