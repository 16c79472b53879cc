#include "editors/liveedit/model/DynamicTemplate.h"

#include "columnedit/model/ColumnList.h"
#include "platform/com/Activation.h"
#include "platform/core/Excerpt.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "sheet/model/XLSTemplate.h"
#include "templates/model/EditorTools.h"

namespace tessara::liveedit {
namespace {

using templates::TCustomTemplate;
using templates::TCustomTemplateList;
using templates::TModelLevel;

const QString RootName = u"TableInfo"_s;
const QString FileNameAttribute = u"FileName"_s;
const QString OptionsName = u"Options"_s;
const QString InfoName = u"Info"_s;
const QString VarsName = u"Vars"_s;
const QString ProjVarsName = u"ProjVars"_s;
const QString PageSetupName = u"PageSetup"_s;
const QString TableName = u"TableInfo"_s;
/// The longest file name that the file systems of Linux keep.
constexpr qsizetype NameMaxBytes = 255;

std::unique_ptr<TCustomTemplateList> NewList(templates::TPageClass pageClass) {
    auto list = std::make_unique<TCustomTemplateList>(std::move(pageClass));
    list->Templates()->SetReading(-1);
    return list;
}

/// The dynamic page keeps every bit of the options word, whatever kind its base is.
templates::TPageClass PlainPageClass() {
    return [](const Ref<IZorTemplate>& page) {
        return std::make_unique<TCustomTemplate>(page, TModelLevel::Spreadsheet);
    };
}

bool IsNestedType(VarType type) {
    return type == VarType::Dispatch || type == VarType::Unknown || type == VarType::Error ||
           type == VarType::Array;
}

/// A value that stands for a nested collection; anything else cannot be compared item by item.
Ref<IVariables> NestedOf(const Variant& value) {
    if (value.IsObject())
        if (Ref<IVariables> nested = As<IVariables>(value.ToObject()))
            return nested;
    throw EConvertError(u"Значение не является коллекцией."_s);
}

Ref<IVariables> CollectionOrNull(const Variant& value) {
    return value.IsObject() ? As<IVariables>(value.ToObject()) : nullptr;
}

Ref<IVariables> CopyOf(const Ref<IVariables>& source) {
    const Ref<IVariables> copy = templates::CreateVariables();
    copy->Assign(source);
    return copy;
}

/// Adds to `target` the items that only `source` has, as copies; the others stay.
void AddMissing(const Ref<IVariables>& target, const Ref<IVariables>& source) {
    for (int i = 0; i < source->Count(); ++i) {
        const QString name = source->NameAt(i);
        if (target->Exists(name))
            continue;
        const Variant value = source->ValueAt(i);
        if (const Ref<IVariables> nested = CollectionOrNull(value))
            target->SetValue(name, Variant(CopyOf(nested)));
        else
            target->SetValue(name, value);
    }
}

Ref<IVariables> ReadValues(XmlElement element) {
    const Ref<IVariables> values = templates::CreateVariables();
    if (element)
        values->LoadFromXML(element);
    return values;
}

void WriteDifference(XmlElement root, const QString& name, const Ref<IVariables>& difference) {
    if (difference->Count() > 0)
        difference->SaveToXML(root.Append(name));
}

/// Reads the information values of a .cld. A file written by hand may hold the information text
/// itself in place of the values: it becomes the text of the "Info" value, unless that value holds
/// another one, which the file cannot have meant.
void ReadInformation(XmlElement info, const Ref<IVariables>& values) {
    values->LoadFromXML(info);
    const QString text = info.Text().trimmed();
    if (text.isEmpty())
        return;
    const QString value = values->Value(InfoName).ToString();
    if (!value.isEmpty() && value != text)
        throw Exception(
            u"Раздел Info содержит и текст \"%1\", и значение Info \"%2\"."_s.arg(text, value));
    values->SetValue(InfoName, text);
}

/// Of the columns of a .cld document, those the base has and, as they stand in the base, those
/// it has alone: settings of a column that the base lacks have nothing to lie over.
void KeepColumnsOfBase(XmlElement table, const Ref<ITableInfoX>& base) {
    if (!table)
        return;
    std::vector<XmlElement> gone;
    QSet<QString> kept;
    for (XmlElement column : table.Children(u"Column")) {
        const QString name = column.Attribute(u"Name");
        if (base->IndexOf(name) < 0)
            gone.push_back(column);
        else
            kept.insert(FoldCase(name));
    }
    for (XmlElement column : gone)
        table.Remove(column);
    for (const Ref<IColumnInfoX>& column : base->Items()) {
        if (kept.contains(FoldCase(column->Name())))
            continue;
        const XmlElement added = table.Append(u"Column");
        added.SetAttribute(u"Name", column->Name());
        added.SetAttribute(u"Reference", column->Name());
    }
}

} // namespace

templates::TPageClass BasePageClass(const QString& fileName) {
    if (templates::TemplateTypeOfFile(fileName) == enmXLC)
        return sheet::TXLSTemplate::PageClass();
    return PlainPageClass();
}

TDynamicTemplate::TDynamicTemplate()
    : m_base(NewList(PlainPageClass())), m_dynamic(NewList(PlainPageClass())),
      m_pageSetup(templates::CreateVariables()) {}

TDynamicTemplate::~TDynamicTemplate() = default;

void TDynamicTemplate::Clear() {
    m_base->Clear();
    m_dynamic->Clear();
    m_pageSetup->Clear();
}

TCustomTemplate* TDynamicTemplate::BasePage() {
    TCustomTemplate* page = m_base->FirstTemplate();
    if (!page)
        throw Exception(u"Базовый шаблон поврежден."_s);
    return page;
}

TCustomTemplate* TDynamicTemplate::DynamicPage() {
    TCustomTemplate* page = m_dynamic->FirstTemplate();
    if (!page)
        throw Exception(u"Динамические настройки повреждены."_s);
    return page;
}

bool TDynamicTemplate::HasSpreadsheetBase() {
    return dynamic_cast<sheet::TXLSTemplate*>(BasePage()) != nullptr;
}

void TDynamicTemplate::LoadBase(const QString& fileName, bool copyAll) {
    const QString name = fileName.trimmed();
    if (name.isEmpty())
        return;
    std::unique_ptr<TCustomTemplateList> base = NewList(BasePageClass(name));
    try {
        base->LoadFromFile(name);
        if (!base->FirstTemplate())
            throw Exception(u"Шаблон поврежден."_s);
    } catch (const Exception& error) {
        throw Exception(u"Произошла ошибка при загрузке базового шаблона \"%1\"\r\n%2"_s.arg(
            name, error.Message()));
    }
    // The column control writes every column with its defaults filled in: the base is compared
    // with as the control would write it, so that a default is no difference. A base whose
    // columns the control cannot take is compared with as it was read.
    const Ref<ITableInfoX> baseColumns = base->FirstTemplate()->Table();
    const Ref<ITableInfoX> rewritten = baseColumns->Clone();
    try {
        columnedit::RewriteAsTheEditorDoes(rewritten, templates::TemplateTypeOfFile(name));
        baseColumns->Assign(rewritten);
    } catch (const Exception&) {
    }
    m_base = std::move(base);

    TCustomTemplate* source = BasePage();
    TCustomTemplate* dynamic = DynamicPage();
    dynamic->FileName = ExtractFileName(name);
    dynamic->Page()->SetProperty(FileNameAttribute, dynamic->FileName);
    AddMissing(dynamic->Page()->Parameters(), source->Page()->Parameters());
    AddMissing(dynamic->Page()->Events(), source->Page()->Events());
    dynamic->Page()->Queries()->Assign(source->Page()->Queries());

    if (auto* sheetPage = dynamic_cast<sheet::TXLSTemplate*>(source)) {
        if (copyAll || m_pageSetup->Count() == 0)
            m_pageSetup->Assign(sheetPage->ReadPageSetup());
    } else {
        m_pageSetup->Clear();
    }

    if (!copyAll)
        return;
    const Ref<ITableInfoX> baseTable = source->Table();
    const Ref<ITableInfoX> table = dynamic->Table();
    table->Assign(baseTable);
    for (int i = 0; i < table->Count() && i < baseTable->Count(); ++i)
        table->Item(i)->SetReference(baseTable->Item(i)->Name());
    dynamic->SetFilter(source->Filter);
    dynamic->SetPreFilter(source->PreFilter);
    dynamic->HideData = source->HideData;
    dynamic->DropZero = source->DropZero;
    dynamic->StdRound = source->StdRound;
    dynamic->MinWidth = source->MinWidth;
    dynamic->StdCaption =
        (static_cast<quint32>(baseTable->Options()) >> templates::OptionBit::StdCaption) & 1;
}

void TDynamicTemplate::LoadFromFile(const QString& fileName) {
    const TXmlDocument document = TXmlDocument::Load(fileName);
    TCustomTemplate* dynamic = DynamicPage();
    if (dynamic->FileName.isEmpty())
        // Only the name: the base lies beside the settings, whatever the attribute says.
        dynamic->FileName = ExtractFileName(document.Root().Attribute(FileNameAttribute));
    if (dynamic->FileName.isEmpty())
        throw Exception(
            u"Произошла ошибка при загрузке базового шаблона \"\"\r\nВ файле \"%1\" не указан базовый шаблон."_s
                .arg(fileName));
    // No file system takes a longer name: a crafted one goes no further than this message.
    if (QFile::encodeName(dynamic->FileName).size() > NameMaxBytes) {
        const QString name = std::exchange(dynamic->FileName, {});
        throw Exception(
            u"Произошла ошибка при загрузке базового шаблона \"%1\"\r\nВ файле \"%2\" имя базового шаблона длиннее %3 байт."_s
                .arg(Excerpt(name), fileName)
                .arg(NameMaxBytes));
    }
    LoadBase(LocatePath(dynamic->FileName, ExtractFilePath(fileName)), true);
    ApplyDocument(document);
}

void TDynamicTemplate::ApplyDocument(const TXmlDocument& document) {
    const XmlElement root = document.Root();
    if (!root)
        return;
    TCustomTemplate* source = BasePage();
    TCustomTemplate* dynamic = DynamicPage();
    const Ref<IZorTemplate> page = dynamic->Page();
    const Ref<IZorTemplate> basePage = source->Page();

    if (const XmlElement info = root.Child(InfoName))
        ReadInformation(info, m_dynamic->Templates()->Properties());

    page->Parameters()->Merge(basePage->Parameters());
    LayOver(page->Parameters(), ReadValues(root.Child(VarsName)));
    page->Events()->Merge(basePage->Events());
    LayOver(page->Events(), ReadValues(root.Child(ProjVarsName)));

    if (const XmlElement table = root.Child(TableName)) {
        const Ref<ITableInfoX> columns = CreateObject<ITableInfoX>(
            CLSID_TableInfo,
            u"Не могу получить вспомогательный объект.\r\nЗарегистрируйте Tessara.ocx."_s);
        columns->LoadOverrides(table, source->Table());
        dynamic->Table()->Assign(columns);
    } else {
        dynamic->Table()->Assign(source->Table());
    }

    if (const XmlElement options = root.Child(OptionsName))
        page->Settings()->LoadFromXML(options);

    if (auto* sheetPage = dynamic_cast<sheet::TXLSTemplate*>(source)) {
        m_pageSetup->Assign(sheetPage->ReadPageSetup());
        LayOver(m_pageSetup, ReadValues(root.Child(PageSetupName)));
    }

    const QString baseName = dynamic->FileName;
    dynamic->Load();
    dynamic->FileName = baseName;
}

TXmlDocument TDynamicTemplate::SaveToDocument() {
    TCustomTemplate* source = BasePage();
    TCustomTemplate* dynamic = DynamicPage();
    dynamic->Store();
    const Ref<IZorTemplate> page = dynamic->Page();
    const Ref<IZorTemplate> basePage = source->Page();

    TXmlDocument document;
    const XmlElement root = document.CreateRoot(RootName);
    page->Settings()->SaveToXML(root.Append(OptionsName));
    m_dynamic->Templates()->Properties()->SaveToXML(root.Append(InfoName));
    WriteDifference(root, VarsName, Difference(page->Parameters(), basePage->Parameters()));
    WriteDifference(root, ProjVarsName, Difference(page->Events(), basePage->Events()));
    if (auto* sheetPage = dynamic_cast<sheet::TXLSTemplate*>(source))
        WriteDifference(root, PageSetupName, Difference(m_pageSetup, sheetPage->ReadPageSetup()));
    dynamic->Table()->SaveOverrides(root.Append(TableName), source->Table());
    root.SetAttribute(FileNameAttribute, ExtractFileName(dynamic->FileName));
    return document;
}

void TDynamicTemplate::SaveToFile(const QString& fileName) {
    SaveFile(fileName, SaveToDocument().ToBytes());
}

void TDynamicTemplate::ChangeBase(const QString& fileName) {
    if (fileName.trimmed().isEmpty())
        return;
    // What the settings changed of the old base's page setup goes over the new base's.
    Ref<IVariables> changedSetup = templates::CreateVariables();
    if (auto* sheetPage = dynamic_cast<sheet::TXLSTemplate*>(BasePage()))
        changedSetup = Difference(m_pageSetup, sheetPage->ReadPageSetup());
    LoadBase(fileName, false);
    if (HasSpreadsheetBase())
        LayOver(m_pageSetup, changedSetup);
    const TXmlDocument document = SaveToDocument();
    KeepColumnsOfBase(document.Root().Child(TableName), BasePage()->Table());
    ApplyDocument(document);
}

Ref<IVariables> TDynamicTemplate::Difference(const Ref<IVariables>& current,
                                             const Ref<IVariables>& base) {
    const Ref<IVariables> result = templates::CreateVariables();
    result->Merge(current);
    for (int i = 0; i < base->Count(); ++i) {
        const QString name = base->NameAt(i);
        if (!result->Exists(name))
            continue;
        const Variant mine = result->Value(name);
        const Variant theirs = base->ValueAt(i);
        if (mine.Type() != theirs.Type())
            continue;
        if (IsNestedType(mine.Type())) {
            const Ref<IVariables> nested = Difference(NestedOf(mine), NestedOf(theirs));
            if (nested->Count() == 0)
                result->Remove(name);
            else
                result->SetValue(name, Variant(nested));
        } else if (mine == theirs) {
            result->Remove(name);
        }
    }
    return result;
}

void TDynamicTemplate::LayOver(const Ref<IVariables>& target, const Ref<IVariables>& values) {
    for (int i = 0; i < values->Count(); ++i) {
        const QString name = values->NameAt(i);
        const Variant value = values->ValueAt(i);
        const Ref<IVariables> read = CollectionOrNull(value);
        if (!read) {
            target->SetValue(name, value);
            continue;
        }
        const Ref<IVariables> own = CollectionOrNull(target->Value(name));
        const Ref<IVariables> merged = own ? CopyOf(own) : templates::CreateVariables();
        LayOver(merged, read);
        target->SetValue(name, Variant(merged));
    }
}

} // namespace tessara::liveedit
