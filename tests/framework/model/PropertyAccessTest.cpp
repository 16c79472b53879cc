#include "framework/model/SampleComponents.h"
#include "framework/model/qvTypInfo.h"
#include "platform/com/rtti/Handles.h"
#include "support/Sandbox.h"

namespace tessara::test {
namespace {

class PropertyAccessTest : public testing::Test {
protected:
    Variant Get(const QString& path) {
        QObject* object = &sample;
        const TPropInfo* property = FindPropInfo(object, path);
        return GetPropAsVariant(object, property);
    }
    bool Set(const QString& name, const Variant& value) {
        return SetPropByName(&sample, name, value);
    }

    TSample sample;
};

TEST_F(PropertyAccessTest, TakesTheFormsThatScriptsWrite) {
    const std::tuple<const char*, Variant, Variant> steps[] = {
        {"Anchors", u"akLeft,akTop", 3},
        {"Anchors", u"+akRight", 7},
        {"Anchors", u"-akTop", 5},
        {"Anchors", u"", 0},
        {"Anchors", 5, 5},
        {"align", u" ALCLIENT ", 2},
        {"Color", u"clRed", 255},
        {"Color", u"$FF00", 0xFF00},
        {"Visible", false, 0},
        {"Scale", u"2,5", 2.5},
        {"Sign", u"Яя", 0x42F},
        {"Sign", u"", 0},
        {"Mask", 7, u"7"},
        {"Tag", 9, 9},
        {"Big", 1, Variant()},
    };
    for (const auto& [name, written, read] : steps) {
        EXPECT_TRUE(Set(name, written));
        EXPECT_EQ(Get(name), read) << name;
    }
}

TEST_F(PropertyAccessTest, BadValuesAreErrorsAndUnknownNamesAreNot) {
    EXPECT_EQ(ErrorOf([&] { Set("Align", u"alNope"); }),
              u"Значение свойства \"Align\" должно быть в пределах [0, 2]");
    EXPECT_EQ(ErrorOf([&] { Set("Anchors", u"akTop,x"); }),
              u"Ошибка при разборе свойства \"Anchors\", неизвестно: \"x\"");
    EXPECT_THAT(ErrorOf([&] { Set("Area", 1); }), HasText(u"только для чтения"));
    EXPECT_EQ(sample.anchors, 0);
    EXPECT_FALSE(Set("Nope", 1) || Set("Color", Variant::Null()));
    for (const char* path : {"", "Nope.Size", "Color.Size", "Next.Color"})
        EXPECT_TRUE(Get(path).IsEmpty()) << path;
}

TEST_F(PropertyAccessTest, TextFillsNestedObjectsAndLists) {
    Set("Font", u"Face=Arial,Size=12,Nope=1");
    Set("Lines", u"a,b,\"c d\"");
    EXPECT_EQ(Get("Font.Size"), Variant(12));
    EXPECT_EQ(ObjectFromHandle(Get("Font.").ToInt()), &sample.font);
    EXPECT_EQ(sample.lines, (QStringList{"a", "b", "c d"}));
}

TEST_F(PropertyAccessTest, ObjectsTravelAsCheckedHandles) {
    auto other = FindClass("tsample")->Create();
    const int handle = HandleOf(other.get());
    Set("Next", handle);
    EXPECT_EQ(Get("Next"), Variant(handle));
    Set("Next", 0);
    EXPECT_EQ(sample.next, nullptr);

    other = SampleClass.Create();
    for (const int wrong : {handle, 1, HandleOf(&sample.font), HandleOf(SampleClass)})
        EXPECT_THROW(Set("Next", wrong), EInvalidCast);
    EXPECT_THROW(ObjectFromHandle(HandleOf(&sample.font), u"TComponent"), EInvalidCast);
    EXPECT_EQ(ClassFromHandle(HandleOf(SampleClass)), &SampleClass);
    EXPECT_THROW(ClassFromHandle(handle), EInvalidCast);
}

TEST_F(PropertyAccessTest, EventBindsToAMethodOfTheOwnerWhileThatLives) {
    auto owner = std::make_unique<TSample>();
    sample.setParent(owner.get());
    Set("OnClick", u"Nope");
    EXPECT_TRUE(Get("OnClick").IsEmpty());
    Set("OnClick", u"clicked");
    EXPECT_EQ(Get("OnClick"), Variant(u"TClickEvent"));
    sample.OnClick(3);
    EXPECT_EQ(owner->color, 3);

    sample.setParent(nullptr);
    owner.reset();
    sample.OnClick(3);
}

} // namespace
} // namespace tessara::test
