#include "framework/model/SampleComponents.h"
#include "framework/model/qvXMLProp.h"
#include "support/Sandbox.h"

namespace tessara::test {
namespace {

class XMLFilerTest : public testing::Test {
protected:
    QString Written(const QStringList& properties) {
        filer.Root = document.CreateRoot("R");
        filer.PropList = properties;
        filer.WriteObject(sample);
        return filer.Root.Markup(false).replace(u" />"_s, u"/>"_s);
    }

    TSample sample;
    TXmlDocument document;
    TXMLFiler filer;
};

TEST_F(XMLFilerTest, OptionsChooseWhatIsWrittenAndHow) {
    const QStringList properties{"Mask=M",    "Color", "Align=", "Anchors=A",
                                 "Visible=V", "Scale", "X"};
    sample.anchors = 5;
    sample.visible = false;
    EXPECT_EQ(Written(properties),
              uR"(<R class="TSample" Align="alNone" A="akLeft,akRight" V="False"/>)");
    filer.ValueOptions = {};
    filer.ClassAttribute.clear();
    EXPECT_EQ(Written(properties), uR"(<R M="" Color="0" Align="0" A="5" V="False" Scale="1"/>)");
}

TEST_F(XMLFilerTest, EveryKindComesBackFromAttributesAndFromElements) {
    const QStringList properties{"Mask=M", "Align", "Anchors", "Scale", "Sign",   "Big",
                                 "Lines",  "Font",  "Fonts",   "Face",  "Size=S", "OnClick"};
    sample.mask = u"000000"_s;
    sample.align = TSample::Align::Client;
    sample.anchors = 6;
    sample.scale = 2.5;
    sample.big = (qint64(1) << 60) + 1;
    sample.lines = QStringList{"a b", "", "\"c\",d"};
    sample.font.name = u"007"_s;
    static_cast<TSampleFont&>(sample.fonts.AddItem()).name = u"Times \"New\", Roman"_s;
    sample.fonts.AddItem();

    for (const FilerMode mode : {FilerMode::ReadAttributes, FilerMode::WriteElements}) {
        filer.Mode = mode;
        Written(properties);
        TSample copy;
        copy.fonts.AddItem();
        filer.ReadObject(copy);
        const auto values = [](const TSample& s) {
            return std::tuple(s.mask, s.align, s.anchors, s.scale, s.sign, s.big, s.lines,
                              s.font.name, s.fonts.ItemCount(), s.fonts.items.at(0)->name);
        };
        EXPECT_EQ(values(copy), values(sample));
    }
}

TEST_F(XMLFilerTest, ReadingSkipsWhatItDoesNotKnowAndRefusesWhatCannotBe) {
    sample.align = TSample::Align::Top;
    filer.ReadObject(sample, {"Nope=1", "Align=", "visible=0", "Next=Color=1"});
    EXPECT_TRUE(sample.align == TSample::Align::Top && !sample.visible);
    EXPECT_EQ(ErrorOf([&] { filer.ReadObject(sample, {"Area=1"}); }),
              u"Свойство \"Area\" доступно только для чтения");
    for (const char* line : {"Align=7", "Align=alNope", "Anchors=akNope", "Color=x"})
        EXPECT_THROW(filer.ReadObject(sample, {line}), EConvertError) << line;

    TPersistent bare;
    EXPECT_THAT(ErrorOf([&] { filer.ReadObject(bare, {"A=1"}); }), HasText(u"информацию о типах"));
    filer.PropList = QStringList{"Color=C"};
    filer.ReadObject(sample, {"c=1", "Color=2"});
    EXPECT_EQ(sample.color, 1);
}

TEST_F(XMLFilerTest, HooksTakeOverEvenPropertiesThatTheClassLacks) {
    filer.ClassAttribute.clear();
    filer.OnWrite = [](TCustomXMLFiler& writer, TPropXData& data) {
        writer.WriteProp(data.xmlName, data.propName);
        return true;
    };
    filer.OnRead = [this](TCustomXMLFiler&, TPropXData& data) {
        sample.mask += data.value;
        return true;
    };
    EXPECT_EQ(Written({"Links=L", "Area=A"}), uR"(<R L="Links" A="Area"/>)");
    filer.ReadObject(sample);
    EXPECT_EQ(sample.mask, u"LinksArea");
}

TEST_F(XMLFilerTest, ChangePropNeedsExactlyOnePlace) {
    document = TXmlDocument::FromText(uR"(<R a="1"><b>1</b><c/><d><c/></d></R>)"_s);
    filer.Root = document.Root();
    filer.ChangeProp("a", "2");
    EXPECT_THROW(filer.ChangeProp("b", "2"), Exception);
    filer.Mode |= FilerMode::WriteElements;
    filer.ChangeProp("b", "3");
    EXPECT_EQ(ErrorOf([&] { filer.ChangeProp("c", "4"); }),
              u"TXMLFiler.ChangeProp - неправильное описание свойства c");
    EXPECT_EQ(filer.ReadProps({}, false), (QStringList{"a=2", "b=3", "c="}));
}

TEST_F(XMLFilerTest, EndlessNestingIsAnError) {
    sample.next = &sample;
    EXPECT_THROW(Written({"Next"}), EXML);
    document = TXmlDocument::FromText(u"<a b=' '>"_s.repeated(60) + u"</a>"_s.repeated(60));
    EXPECT_THROW(filer.ReadProps(document.Root(), true), EXML);
}

} // namespace
} // namespace tessara::test
