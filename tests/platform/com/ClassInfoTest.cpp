#include "platform/com/rtti/ClassInfo.h"
#include "platform/com/rtti/Published.h"

#include <gtest/gtest.h>

namespace tessara::test {
namespace {

struct TLateBase : TPersistent {
    int depth = 3;
};

TEST(ClassInfoTest, AncestorsFollowClassesThatComeAndGo) {
    // The child names a parent that is not there yet: it has none, and none of its properties.
    const TClassInfo child{Binding<TLateBase>(), u"TLateChild", u"TLateBase"};
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_EQ(child.FindProperty(u"Depth"_s), nullptr);
    {
        const TClassInfo base{Binding<TLateBase>(),
                              u"TLateBase",
                              u"TPersistent",
                              {Published(u"Depth", &TLateBase::depth)}};
        EXPECT_EQ(child.Parent(), &base);
        EXPECT_TRUE(child.InheritsFrom(u"tpersistent"));
        ASSERT_NE(child.FindProperty(u"DEPTH"_s), nullptr);
        EXPECT_EQ(child.FindProperty(u"depth"_s)->name, u"Depth");
    }
    // Once the parent has gone, the child no longer leads to it.
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_EQ(child.FindProperty(u"Depth"_s), nullptr);
    EXPECT_EQ(FindClass(u"tlatechild"_s), &child);
}

} // namespace
} // namespace tessara::test
