#include "plugins/wpzepadm/ZepContainer.h"

#include "framework/AxControlEx.h"
#include "framework/sections/FakeProject.h"
#include "support/WindowTest.h"

namespace tessara::test {
namespace {

using namespace wpzepadm;

/// A container of the sample section, or of a class that nobody registered.
class TSampleContainer : public TZepContainerObj {
public:
    explicit TSampleContainer(Guid classId)
        : TZepContainerObj(u"TSampleContainer"_s), m_id(classId) {}

protected:
    Guid GetControlClassID() const override { return m_id; }

private:
    Guid m_id;
};

constexpr Guid SampleSection = "{4E2B7BF1-93C5-4D18-B6F2-0A7C15D9E301}";

class ContainerTest : public WindowTest {
protected:
    Ref<TFakeProject> project = MakeRef<TFakeProject>();
};

TEST_F(ContainerTest, TheEmbeddedSectionIsDrivenThroughTheContainerAndLetGoAtDone) {
    const Ref<TSampleContainer> container = MakeRef<TSampleContainer>(SampleSection);
    EXPECT_FALSE(container->CanExecute(ModuleAction::Activate, {}));
    container->SetProject(Ref<IUnknown>(static_cast<IProjectManager*>(project.Get())));
    EXPECT_FALSE(container->CanExecute(ModuleAction::Activate, {})); // not initialised yet
    container->Execute(ModuleAction::Init, {});
    const Ref<IProjectModule> embedded = container->EmbeddedModule();
    ASSERT_TRUE(embedded);
    ASSERT_TRUE(container->Control());

    // The embedded section's project and host are the site, which counts nothing and passes
    // what it lacks on to the host project.
    {
        const Ref<IUnknown> site = embedded->GetProject();
        ASSERT_TRUE(site);
        EXPECT_EQ(site, embedded->GetHost());
        EXPECT_EQ(site->AddRef(), 1);
        EXPECT_EQ(site->Release(), 0);
        EXPECT_EQ(As<IProjectManager>(site), Ref<IProjectManager>(project.Get()));
        EXPECT_EQ(As<IProjectSection>(site), As<IProjectSection>(Ref<IUnknown>(container)));
    } // a reference taken through the site must end before the container's Done

    // The host project has no path manager, so the activation fails after the embedded one ran.
    EXPECT_EQ(ErrorOf([&] { container->Execute(ModuleAction::Activate, {}); }),
              u"TZepContainerObj не могу получить системный объект IPathManager");
    EXPECT_TRUE(project->calls.contains(u"AddButtonList 3"_s));

    EXPECT_EQ(container->Execute(ModuleAction::Done, {}), Variant(true));
    EXPECT_FALSE(container->EmbeddedModule());
    EXPECT_FALSE(container->Control());
    EXPECT_FALSE(embedded->GetProject());
    EXPECT_FALSE(embedded->GetHost());
}

TEST_F(ContainerTest, AClassThatNobodyRegisteredFailsTheInitialisationAndDoneStillRuns) {
    const Ref<TSampleContainer> container =
        MakeRef<TSampleContainer>(Guid("{4E2B7BFF-93C5-4D18-B6F2-0A7C15D9E301}"));
    container->SetProject(Ref<IUnknown>(static_cast<IProjectManager*>(project.Get())));
    EXPECT_FALSE(ErrorOf([&] { container->Execute(ModuleAction::Init, {}); }).isEmpty());
    EXPECT_FALSE(container->EmbeddedModule());
    EXPECT_NO_THROW(container->Execute(ModuleAction::Done, {}));
    EXPECT_FALSE(container->Control());
}

} // namespace
} // namespace tessara::test
