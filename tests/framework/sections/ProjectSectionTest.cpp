#include "framework/sections/ProjectSection.h"
#include "FakeProject.h"

#include <QApplication>

namespace tessara::test {
namespace {

constexpr int Primary = 1, Init = 2, Done = 3, Activate = 4, Deactivate = 5, Menu = 20;

/// Counts the hooks that a section's actions reach.
class TCountingSection : public TProjectSection {
public:
    TCountingSection() : TProjectSection(u"TCountingSection"_s) {}

    int inits = 0, dones = 0;

protected:
    void Init(const Variant& params) override {
        ++inits;
        TProjectSection::Init(params);
    }
    void Done(const Variant& params) override {
        ++dones;
        TProjectSection::Done(params);
    }
};

class ProjectSectionTest : public testing::Test {
protected:
    Ref<TCountingSection> section = MakeRef<TCountingSection>();
    Ref<IProjectModule> module = section;

    void GiveProject() { module->SetProject(MakeRef<TBareProject>()); }
    Variant Run(int action, const Variant& params = {}) {
        return module->Execute(static_cast<ModuleAction>(action), params);
    }
    bool Can(int action) { return module->CanExecute(static_cast<ModuleAction>(action), {}); }
};

TEST_F(ProjectSectionTest, WithoutAProjectEveryActionIsRefused) {
    for (const int action : {Primary, Init, Done, Activate, Deactivate, Menu, 0, 7}) {
        EXPECT_FALSE(Can(action)) << action;
        EXPECT_EQ(ErrorOf([&] { Run(action); }), u"Не установлена ссылка на project") << action;
    }
    EXPECT_EQ(section->inits + section->dones, 0);
}

TEST_F(ProjectSectionTest, BeforeInitialisingOnlyInitialiseAndDoneRun) {
    GiveProject();
    for (const int action : {Primary, Activate, Deactivate, Menu, 0, -1, 6}) {
        EXPECT_FALSE(Can(action)) << action;
        EXPECT_EQ(ErrorOf([&] { Run(action); }),
                  u"Объект \"TCountingSection\" не был инициализирован")
            << action;
    }
    EXPECT_TRUE(Can(Init));
    EXPECT_TRUE(Can(Done));
    EXPECT_FALSE(section->IsActive());
}

TEST_F(ProjectSectionTest, ActionsRunTheirHooksAndAnswerAsTheHostExpects) {
    GiveProject();
    EXPECT_EQ(Run(Done), Variant(true)); // never initialised: Done runs all the same
    EXPECT_EQ(section->dones, 1);

    EXPECT_EQ(Run(Init), Variant(true));
    EXPECT_EQ(Run(Init), Variant(true));
    EXPECT_EQ(section->inits, 1);
    EXPECT_TRUE(Can(Primary));

    EXPECT_EQ(Run(Primary), Variant(true));
    section->OnPrimary = [](TProjectSection&, const Variant& params) { return params; };
    EXPECT_EQ(Run(Primary, 42), Variant(42));

    EXPECT_EQ(Run(Activate), Variant(true));
    EXPECT_TRUE(section->IsActive());
    EXPECT_EQ(Run(Deactivate), Variant(true));
    EXPECT_FALSE(section->IsActive());
    EXPECT_TRUE(Run(7).IsEmpty());

    EXPECT_EQ(Run(Done), Variant(true));
    EXPECT_FALSE(Can(Primary));
    Run(Init); // initialised anew after done
    EXPECT_EQ(section->inits, 2);
}

TEST_F(ProjectSectionTest, AFailingHookLeavesTheFlagsAsBefore) {
    GiveProject();
    section->OnInit = [](TProjectSection&, const Variant&) { throw Exception(u"Нет базы"_s); };
    EXPECT_EQ(ErrorOf([&] { Run(Init); }), u"Нет базы");
    EXPECT_FALSE(section->Initialized());
    section->OnInit = {};
    Run(Init);
    section->OnDone = [](TProjectSection&, const Variant&) { throw Exception(u"Занято"_s); };
    EXPECT_EQ(ErrorOf([&] { Run(Done); }), u"Занято");
    EXPECT_FALSE(section->Initialized());
}

TEST_F(ProjectSectionTest, ActivationReachesTheFormAtOnce) {
    struct TWatch : QObject {
        QList<QEvent::Type> seen;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::WindowActivate ||
                event->type() == QEvent::WindowDeactivate)
                seen << event->type();
            return false;
        }
    } watch;
    section->Form().installEventFilter(&watch);
    GiveProject();
    Run(Init);
    bool activeInHandler = true;
    section->OnActivate = [&](TProjectSection& s, const Variant&) {
        activeInHandler = s.IsActive();
    };
    Run(Activate);
    Run(Deactivate);
    EXPECT_FALSE(activeInHandler);
    EXPECT_EQ(watch.seen, (QList{QEvent::WindowActivate, QEvent::WindowDeactivate}));
}

TEST_F(ProjectSectionTest, TheSectionIsAFramelessControlThatTakesTheFocus) {
    const Ref<IOleObject> control = As<IOleObject>(module);
    ASSERT_TRUE(control);
    EXPECT_EQ(control->MiscStatus(), OleMisc::SimpleFrame | OleMisc::ActsLikeLabel);
    EXPECT_EQ(section->Form().focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(section->Form().windowFlags().testFlag(Qt::FramelessWindowHint));
    const Ref<IDispatch> dispatch = As<IProjectSection>(module);
    ASSERT_TRUE(dispatch);
    EXPECT_FALSE(dispatch->FindMember(u"Anything"_s));
}

} // namespace
} // namespace tessara::test
