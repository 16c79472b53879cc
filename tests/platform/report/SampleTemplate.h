#pragma once

#include "platform/core/Stream.h"
#include "platform/report/Report.h"
#include "support/Sandbox.h"

namespace tessara::report {

using namespace tessara::test;
using testing::AllOf;
using testing::AnyOf;
using testing::Not;

inline const QString SampleScript = u"  начало \r\n\r\n\t \r\n  А := \"<&>\";\nконец. \r\n"_s;

inline Ref<IColumnInfoX> AddColumn(const Ref<ITableInfoX>& table, const QString& name,
                                   const QString& fieldName = {}, const QString& script = {}) {
    const Ref column = table->Add();
    column->SetName(name);
    column->SetFieldName(fieldName);
    column->SetScript(script);
    return column;
}

/// What the object writes into an element: equal texts mean equal content.
template <class I>
QString XmlOf(const Ref<I>& object) {
    const TXmlDocument document("Root");
    object->SaveToXML(document.Root());
    return document.ToText();
}

inline void FillValues(const Ref<IZorCollections>& owner) {
    const Ref style = NewStyle();
    style->SetBorderColor(2, 255);
    const Ref layout = NewTableInfo();
    AddColumn(layout, u"Вложенная"_s);
    const Ref resources = NewVariables();
    resources->SetValue(u"Раскладка"_s, layout);
    resources->SetValue(u"Картинка"_s, MakeStream(QByteArray(300, '\xF0')));
    owner->SetProperty(u"TemplateResources"_s, resources);
    owner->Settings()->SetValue(u"Style"_s, style);
    owner->Parameters()->SetValue(u"@Алгоритм"_s, Variant::Null());
    owner->Events()->SetValue(u"<Открытие"_s, SampleScript);
}

/// A page that uses every part of the model.
inline void FillPage(const Ref<IZorTemplate>& page, const QString& ident) {
    page->SetIdent(ident);
    FillValues(page);
    page->TableInfo()->SetResultScript(SampleScript);
    page->TableInfo()->SetProperty(u"MinWidth"_s, 40);
    AddColumn(page->TableInfo(), u"Сумма"_s, u"SUM"_s, SampleScript)
        ->SetProperty(u"_DSKey"_s, true);
    const Ref query = page->Queries()->Add();
    query->SetName(u"Запрос"_s);
    query->SetFlags(QueryFlag::Data);
    AddColumn(query, u"Остаток"_s);
    page->TempParams()->Add(u"Дата"_s, 7);
    const Ref stub = page->Sheet()->Add(u"StubStratum"_s);
    stub->Resize(3, 2);
    stub->SetColumnName(0, u"Сумма"_s);
    stub->SetValue(1, 1, SampleScript);
    page->SetContent(PageContent::Cells, QByteArray("\0\1\2 документ", 20).repeated(20));
}

inline Ref<IZorTemplates> SampleTemplate(const QString& ident = {}) {
    const Ref sample = NewTemplates();
    sample->SetIdent(ident);
    FillValues(sample);
    FillPage(sample->Add(), u"x"_s);
    FillPage(sample->Add(), u"y"_s);
    return sample;
}

inline QString SaveAs(const Ref<IZorTemplates>& content, const QString& name) {
    const QString path = WriteTempFile(name, {});
    content->SaveToFile(path);
    return path;
}

inline Ref<IZorTemplates> Open(const QString& path) {
    const Ref content = NewTemplates();
    content->LoadFromFile(path);
    return content;
}

} // namespace tessara::report
