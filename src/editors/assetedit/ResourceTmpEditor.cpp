#include "editors/assetedit/ResourceTmpEditor.h"

#include "platform/api/ZorEditorTypes.h"
#include "platform/core/Convert.h"
#include "platform/core/Text.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/EditMask.h"
#include "templates/CustomContainer.h"
#include "templates/PageOptions.h"
#include "templates/model/EditorTools.h"

namespace tessara::assetedit {
namespace {

const QString DocumentCodeMask = u"00.00.00"_s;
const QStringList ReportKinds = {u"Дерево"_s, u"Стандартный"_s,
                                 u"Стандартный без панели группировки"_s, u"Свернутое дерево"_s,
                                 u"C группировкой по критериям"_s};
const QStringList DocumentTypes = {u"Простой"_s, u"Документ, формируемый алгоритмами"_s};

/// The items of the inspector in their order. Those the framework has come from it.
const QStringList ItemTabs = {
    u"Name"_s,      u"Project"_s,      u"TableRowCount"_s, u"Hidden"_s,
    u"Tree"_s,      u"Skipped"_s,      u"ReadOnly"_s,      u"Filter"_s,
    u"PreFilter"_s, u"Script"_s,       u"ResultScript"_s,  u"SortBeforeGroup"_s,
    u"DropZero"_s,  u"DisplayNulls"_s, u"DocumentCLS"_s,   u"TableName"_s,
    u"PKey"_s,      u"Joins"_s,        u"DocType"_s,       u"DSPageNames"_s,
    u"Inherit"_s,   u"Ident"_s,        u"IdentTmplt"_s,    u"readDataPage"_s};

const QStringList OwnTabs = {u"DocumentCLS"_s, u"TableName"_s,   u"PKey"_s,        u"Joins"_s,
                             u"DocType"_s,     u"DSPageNames"_s, u"readDataPage"_s};

} // namespace

TResourceTmpEditor::TResourceTmpEditor(templates::TCustomContainer& container)
    : TCustomPageEditor(container) {}

int TResourceTmpEditor::ParseDocumentCode(const QString& text) {
    QString digits = text;
    digits.replace(u' ', u'0');
    digits.remove(u'.');
    return TryStrToInt(digits).value_or(0);
}

void TResourceTmpEditor::FormCreate() {
    TCustomPageEditor::FormCreate();
    const QString& name = Container().FileName();
    ColumnControl()->InitProperties(name.isEmpty() ? enmRES : templates::TemplateTypeOfFile(name));
    // Every tab but the queries.
    ColumnControl()->SetEnabledMainTabs(Variant::Array({0, 1, 2, 4, 5, 7, 6}));
}

void TResourceTmpEditor::LoadFromTemplate(templates::TStaticTemplate* page, const QString& name,
                                          bool isNew) {
    if (page && page->Page()->BaseTemplate() && Container().FileName().isEmpty()) {
        if (const Ref parent = Container().Templates().Templates()->Parent()) {
            const QString parentFile = SplitLines(parent->SourceText()).value(0);
            ColumnControl()->InitProperties(templates::TemplateTypeOfFile(parentFile));
        }
    }
    TCustomPageEditor::LoadFromTemplate(page, name, isNew);
}

void TResourceTmpEditor::BuildOptions() {
    for (const QString& tab : ItemTabs) {
        if (OwnTabs.contains(tab))
            AddOwnItem(tab);
        else
            PageOptions().AddItem(tab);
    }
    Options().FindProp(u"Tree"_s)->SetPickList(ReportKinds);
}

void TResourceTmpEditor::AddOwnItem(const QString& tab) {
    TObjectInspector& options = Options();
    if (tab == u"DocumentCLS") {
        TProperty& item = options.Add({.name = u"Код документа"_s, .tab = tab});
        item.SetEditMask(DocumentCodeMask);
        item.OnGetValue = [this] {
            return Page() ? FormatClassifierCode(DocumentCodeMask, Page()->_DocumentCLS)
                          : QString();
        };
        item.OnSetValue = [this](const QString& text) {
            Page()->_DocumentCLS = ParseDocumentCode(text);
        };
    } else if (tab == u"TableName" || tab == u"PKey") {
        QString templates::TStaticTemplate::*field = tab == u"TableName"
                                                         ? &templates::TStaticTemplate::_TableName
                                                         : &templates::TStaticTemplate::_PrimaryKey;
        TProperty& item =
            options.Add({.name = tab == u"TableName" ? u"Имя таблицы в БД"_s : u"Первичный ключ"_s,
                         .tab = tab});
        item.OnGetValue = [this, field] { return Page() ? Page()->*field : QString(); };
        item.OnSetValue = [this, field](const QString& text) { Page()->*field = text; };
    } else if (tab == u"Joins") {
        TProperty& item = options.Add(
            {.name = u"Соединения таблиц"_s, .tab = tab, .style = ebsEllipsis, .readOnly = true});
        item.OnGetValue = [this] {
            return Page() ? templates::ScriptOnOneLine(Page()->_Joins) : QString();
        };
        item.OnEditButtonClick = [this] { EditJoins(); };
    } else if (tab == u"DocType") {
        TProperty& item = options.Add({.name = u"Тип документа"_s,
                                       .tab = tab,
                                       .style = ebsPickList,
                                       .pickList = DocumentTypes,
                                       .readOnly = true});
        item.OnGetValue = [this] {
            return Page() ? DocumentTypes.value(Page()->_DocType) : QString();
        };
        item.OnCloseUpList = [this](const QStringList&, int index) {
            Page()->_DocType = index;
            return true;
        };
    } else if (tab == u"DSPageNames") {
        TProperty& item = options.Add({.name = u"Имена наборов данных"_s,
                                       .tab = tab,
                                       .style = ebsEllipsis,
                                       .readOnly = true});
        item.OnGetValue = [this] { return Page() ? Page()->_DSPageNames : QString(); };
        item.OnEditButtonClick = [this] { EditDataSetNames(); };
    } else if (tab == u"readDataPage") {
        TProperty& item = options.Add({.name = u"Страница для получения данных"_s,
                                       .tab = tab,
                                       .style = ebsPickList,
                                       .readOnly = true,
                                       .collapsed = true});
        item.OnDropDownList = [this](QStringList& items) { items = PageNames(); };
        item.OnGetValue = [this] { return ReadDataPageName(); };
        item.OnCloseUpList = [this](const QStringList&, int index) {
            return ChooseReadDataPage(index);
        };
    }
}

QString TResourceTmpEditor::ItemHint(const TProperty& item) const {
    if (item.Tab() == u"Joins" && Page())
        return Page()->_Joins;
    return TCustomPageEditor::ItemHint(item);
}

void TResourceTmpEditor::EditJoins() {
    if (const std::optional<QString> text = EnterText(u"Соединения таблиц"_s, Page()->_Joins)) {
        Page()->_Joins = *text;
        Options().RefreshProps();
        SetModified(true);
    }
}

void TResourceTmpEditor::EditDataSetNames() {
    const QString lines = FromCommaText(Page()->_DSPageNames).join(LineBreak);
    if (const std::optional<QString> text = EnterText(u"Имена наборов данных"_s, lines)) {
        QStringList names;
        for (const QString& line : SplitLines(*text)) {
            if (!line.trimmed().isEmpty())
                names.append(line.trimmed());
        }
        Page()->SetDSPageNames(ToCommaText(names));
        Options().RefreshProps();
        SetModified(true);
    }
}

QStringList TResourceTmpEditor::PageNames() const {
    QStringList names;
    const templates::TStaticList& pages = Container().Templates();
    for (int i = 0; i < pages.Count(); ++i)
        names.append(pages.GetTemplate(i)->PageName);
    return names;
}

QString TResourceTmpEditor::ReadDataPageName() const {
    if (!Page() || Page()->_ReadDataPage.isEmpty())
        return {};
    const templates::TStaticList& pages = Container().Templates();
    for (int i = 0; i < pages.Count(); ++i) {
        if (pages.GetTemplate(i)->Page()->Ident() == Page()->_ReadDataPage)
            return pages.GetTemplate(i)->PageName;
    }
    return {};
}

bool TResourceTmpEditor::ChooseReadDataPage(int index) {
    const templates::TStaticList& pages = Container().Templates();
    if (index < 0 || index >= pages.Count())
        return false;
    const templates::TCustomTemplate* chosen = pages.GetTemplate(index);
    if (chosen == Page())
        throw Exception(
            u"Страница не может быть \"страницей для получения данных\" для самой себя"_s);
    const QString ident = chosen->Page()->Ident();
    if (ident != Page()->_ReadDataPage) {
        Page()->_ReadDataPage = ident;
        SetModified(true);
    }
    return true;
}

} // namespace tessara::assetedit
