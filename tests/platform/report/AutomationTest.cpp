#include "SampleTemplate.h"

#include "platform/api/ReportScripts.h"
#include "platform/com/Activation.h"
#include "platform/com/TypeInfo.h"
#include "platform/ulx/QuickCPU.h"

namespace tessara::report {
namespace {

Ref<IDispatch> Get(const Ref<IDispatch>& object, const QString& name,
                   std::vector<Variant> arguments = {}) {
    return Require<IDispatch>(CallByName(*object, name, std::move(arguments)).ToObject());
}

TEST(ReportClasses, AreCreatedByIdentifier) {
    EXPECT_TRUE(CreateObject<IVariables>(CLSID_Variables));
    EXPECT_TRUE(CreateObject<IZorStyle>(CLSID_ZorStyle));
    EXPECT_TRUE(CreateObject<IZorStorage>(CLSID_StylesStorage));
    EXPECT_TRUE(CreateObject<ITableInfoX>(CLSID_TableInfo));
    EXPECT_TRUE(CreateObject<ITableListX>(CLSID_TableList));
    EXPECT_TRUE(CreateObject<IZorSheet>(CLSID_ZorSheet));
}

TEST(ReportClasses, AMacroEditsATemplateFileByName) {
    const QString path = SaveAs(SampleTemplate(), u"form.sts"_s);
    const Ref content = CreateObject<IDispatch>(CLSID_Templates);
    PutByName(*content, u"Reading"_s, -1);
    CallByName(*content, u"Load"_s, {path});
    ASSERT_EQ(CallByName(*content, u"count"_s), Variant(2));
    const Ref column = Get(Get(Get(content, u"Item"_s, {0}), u"TableInfo"_s), u"Add"_s);
    PutByName(*column, u"Category"_s, u"Остатки за год");
    PutByName(*column, u"Property"_s, 5, {u"_Class"});
    CallByName(*content, u"Save"_s, {path});

    const Ref viewer = CreateObject<IZorViewer>(CLSID_ZorViewer);
    viewer->Load(path);
    EXPECT_EQ(viewer->TableInfo()->Algorithms(), u"\"Остатки за год\"");
    EXPECT_EQ(viewer->TableInfo()->Item(1)->Property(u"_Class"_s), Variant(5));
}

/// Gives each plain property of the object a value of its own, and answers them by name.
std::map<QString, Variant> FillProperties(const Ref<IDispatch>& object) {
    std::map<QString, Variant> written;
    for (const TMember& member : object->TypeInfo()->Members()) {
        if (member.kind != InvokeKind::Put || member.parameters.size() != 1 ||
            member.name == u"Hidden")
            continue;
        const TTypeDesc::Kind type = member.parameters[0].type.kind;
        if (type == TTypeDesc::Kind::String)
            written[member.name] = member.name + SampleScript;
        else if (type == TTypeDesc::Kind::Integer)
            written[member.name] = -100 - member.id;
        else if (type == TTypeDesc::Kind::Boolean)
            written[member.name] = true;
    }
    for (const auto& [name, value] : written)
        PutByName(*object, name, value);
    return written;
}

TEST(ReportClasses, EveryPropertySurvivesCopyingAndSaving) {
    const Ref table = NewTableInfo();
    const Ref style = NewStyle();
    table->SetProperty(u"Style"_s, style);
    const std::map<QString, Variant> written[] = {
        FillProperties(table), FillProperties(table->Add()), FillProperties(style)};

    const Ref loaded = NewTableInfo();
    loaded->LoadFromXML(TXmlDocument::FromText(XmlOf(table->Clone())).Root());
    const Ref<IDispatch> objects[] = {loaded, loaded->Item(0),
                                      Get(loaded, u"Property"_s, {u"Style"})};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(written[i].empty());
        for (const auto& [name, value] : written[i])
            EXPECT_EQ(CallByName(*objects[i], name), value) << name.toStdString();
    }
}

TEST(FuncInfo, DeclaresTheColumnsAndTheFunctionsOfTheKind) {
    const Ref info = CreateObject<IFuncInfo>(CLSID_axFuncInfo);
    info->SetColumns(SampleTemplate()->Item(0)->TableInfo());
    ulx::TQuickCPU compiler;
    compiler.OnRegisterFunctions = [&](ulx::TLibrary& library) {
        Require<IFuncPredefine>(info)->Predefine(library);
    };
    compiler.OnError = [](const QString&, const ulx::TLexeme&) {};
    const auto compiles = [&](int kind, const QString& body) {
        info->SetKind(kind);
        return compiler.Compile(ulx::BuildUlxCode({}, {}, body));
    };
    const QString cell = uR"(Значение.КакДробное := ПолучитьЧисло("1", "Сумма") +
        ПолучитьЗначение("2", "Сумма") + Параметр("Уровень_ФинОргана");)"_s;
    const QString field = u"Значение.КакЦелое := сумма.КакЦелое + sum.КакЦелое + да;"_s;

    EXPECT_TRUE(compiles(ScriptKind::Column, cell));
    EXPECT_FALSE(compiles(ScriptKind::CalcField, cell));
    EXPECT_TRUE(compiles(ScriptKind::CalcField, field));
    info->SetColumns({});
    EXPECT_FALSE(compiles(ScriptKind::CalcField, field));
}

} // namespace
} // namespace tessara::report
