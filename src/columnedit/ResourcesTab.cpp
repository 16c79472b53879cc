#include "columnedit/ResourcesTab.h"

#include "columnedit/model/MultiSearch.h"
#include "columnedit/model/ToolFunctions.h"
#include "platform/com/Activation.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/data/NumericFields.h"
#include "platform/data/TextFields.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QToolBar>

namespace tessara::columnedit {
namespace {

const QString PropertyName = u"TemplateResources"_s;
const QString ChangedSuffix = u"_Изменено"_s;

const QStringList& ResourceTypeItems() {
    static const QStringList items{u"Строка"_s, u"Раскладка"_s, u"Бинарные данные"_s, u"Картинка"_s,
                                   u"Таблица"_s};
    return items;
}

Ref<IVariables> NewVariables() {
    return CreateObject<IVariables>(
        CLSID_Variables,
        u"Не могу получить вспомогательный объект.\r\nЗарегистрируйте Tessara.ocx."_s);
}

/// The layout as its XML text: the column set inside a root "TableInfo".
QString LayoutText(const Ref<ITableInfoX>& layout) {
    TXmlDocument document;
    layout->SaveToXML(document.CreateRoot("TableInfo"));
    return document.ToText();
}

/// A text that is no valid XML gives an empty layout.
Ref<ITableInfoX> LayoutOf(const QString& text) {
    const Ref<ITableInfoX> layout = CreateObject<ITableInfoX>(CLSID_TableInfo);
    try {
        if (!text.trimmed().isEmpty())
            layout->LoadFromXML(TXmlDocument::FromText(text).Root());
    } catch (const Exception&) {
        layout->Clear();
    }
    return layout;
}

/// A picture shrunk into the 14 × 14 square of a grid image, centred; null for no picture.
QIcon ThumbnailOf(const QByteArray& bytes) {
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return {};
    constexpr int side = 14;
    QPixmap square(side, side);
    square.fill(Qt::transparent);
    const QImage shrunk = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter(&square).drawImage((side - shrunk.width()) / 2, (side - shrunk.height()) / 2, shrunk);
    return QIcon(square);
}

} // namespace

TResourcesTab::TResourcesTab(TEditorContext& context, THooks hooks)
    : m_context(context), m_hooks(std::move(hooks)), cgResources(Make<TCoolGrid>(u"cgResources")) {
    Build();
}

void TResourcesTab::Build() {
    ssResources.setObjectName(u"ssResources"_s);
    ssResources.AddField<TStringField>(u"Name"_s, 255).SetDisplayLabel(u"Имя ресурса"_s);
    auto& type = ssResources.AddField<TStringsField>(u"Type"_s);
    type.SetItems(ResourceTypeItems());
    type.SetDisplayLabel(u"Тип"_s);
    ssResources.AddField<TStringField>(u"FileName"_s, 255).SetDisplayLabel(u"Имя файла"_s);
    ssResources.AddField<TBooleanField>(u"External"_s).SetDisplayLabel(u"Внешний"_s);
    ssResources.AddField<TBlobField>(u"Value"_s).SetDisplayLabel(u"Значение"_s);
    ssResources.AddField<TIntegerField>(u"ImageIndex"_s);
    ssResources.SetIndexFieldNames(u"Name"_s);
    ssResources.OnNewRecord = [this] {
        F(u"Name"_s).SetValue(u"Ресурс%1"_s.arg(m_counter++));
        F(u"Type"_s).SetValue(ResourceType::Text);
        F(u"ImageIndex"_s).SetValue(-1);
    };
    ssResources.BeforePost = [this] {
        TField& name = F(u"Name"_s);
        while (!IsUniqueValue({&name}) && name.AsString().size() + ChangedSuffix.size() <= 255)
            name.SetValue(name.AsString() + ChangedSuffix);
    };
    ssResources.OnDataScrolled = [this] { Scrolled(); };

    cgResources->SetDataSet(&ssResources);
    TGridColumn& name = cgResources->Columns().Add({.fieldName = u"Name"_s, .width = 180});
    name.OnSetText = [this](const QString& text) { Rename(text); };
    TGridColumn& typeColumn = cgResources->Columns().Add({.fieldName = u"Type"_s,
                                                          .width = 130,
                                                          .style = ebsPickList,
                                                          .pickList = ResourceTypeItems()});
    typeColumn.OnCloseUpList = [this](const QStringList& items, int index) {
        if (index >= 0 && index < items.size())
            SetType(static_cast<int>(index));
        return true;
    };
    TGridColumn& value = cgResources->Columns().Add(
        {.fieldName = u"Value"_s, .caption = u"Значение"_s, .width = 320, .style = ebsEllipsis});
    value.OnGetText = [this] {
        const int type = F(u"Type"_s).AsInteger();
        if (type == ResourceType::Text)
            return QString::fromUtf8(F(u"Value"_s).AsBytes());
        if (type == ResourceType::Layout) {
            QStringList names;
            const Ref<ITableInfoX> layout = LayoutOf(QString::fromUtf8(F(u"Value"_s).AsBytes()));
            for (const Ref<IColumnInfoX>& column : layout->Items())
                names << column->Name();
            return ToCommaText(names);
        }
        if (F(u"External"_s).AsBoolean())
            return F(u"FileName"_s).AsString();
        return u"Размер (%1)"_s.arg(F(u"Value"_s).AsBytes().size());
    };
    value.OnSetText = [this](const QString& text) {
        if (F(u"Type"_s).AsInteger() != ResourceType::Text)
            return;
        if (!ssResources.IsEditing())
            ssResources.Edit();
        F(u"Value"_s).SetAsBytes(text.toUtf8());
        ssResources.Post();
        Save();
        Changed();
    };
    value.OnDrawCell = [this](TDrawInfo& info) {
        if (F(u"Type"_s).AsInteger() != ResourceType::Text)
            info.color = QApplication::palette().button().color();
    };
    value.OnEditButtonClick = [this] { EditValue(); };
    cgResourcesImage = static_cast<TImageColumn*>(&cgResources->Columns().Add(
        TColumnKind::Image,
        {.fieldName = u"ImageIndex"_s, .caption = u"..."_s, .width = 24, .readOnly = true}));
    // Rows come and go through the tool buttons only; their cells stay editable.
    cgResources->OnModifyQuery = [](TModifyKind kind, bool& allow) {
        allow = allow && kind != mkInsert && kind != mkDelete;
    };

    pmResources = new QMenu(cgResources);
    pmResources->setObjectName(u"pmResources"_s);
    m_openDialog = {.title = u"Загрузить ресурс"_s, .filter = u"Все файлы (*.*)|*.*"_s};
    m_saveDialog = {.title = u"Сохранить ресурс"_s, .filter = u"Все файлы (*.*)|*.*"_s};
    TFileDialog* open = &m_openDialog;
    TFileDialog* save = &m_saveDialog;
    const auto pick = [this, open](bool link) {
        open->filter = m_forPicture ? u"Картинки (*.bmp;*.png;*.jpg)|*.bmp;*.png;*.jpg|"
                                      u"Все файлы (*.*)|*.*"_s
                                    : u"Все файлы (*.*)|*.*"_s;
        const QString file = open->Open();
        if (!file.isEmpty())
            LoadFile(file, m_forPicture, link);
    };
    QAction* load = MakeAction(pmResources, {u"miLoadRes", u"Загрузить ресурс из файла"},
                               [pick] { pick(false); });
    QAction* store =
        MakeAction(pmResources, {u"miSaveRes", u"Сохранить ресурс в файл"}, [this, save] {
            save->fileName = F(u"Name"_s).AsString();
            const QString file = save->Save();
            if (!file.isEmpty())
                SaveToFile(file);
        });
    QAction* link = MakeAction(pmResources, {u"miCreateResLink", u"Создать ссылку на ресурс"},
                               [pick] { pick(true); });
    AddActions(pmResources, {load, store, link});
    QObject::connect(pmResources, &QMenu::aboutToShow, pmResources, [this, load, store, link] {
        store->setEnabled(!F(u"External"_s).AsBoolean() && !F(u"Value"_s).AsBytes().isEmpty());
        load->setEnabled(m_context.modes.editing);
        link->setEnabled(m_context.modes.editing);
    });

    QToolBar* bar = MakeToolBar(
        u"tbResources", {MakeAction(cgResources, {u"tbNewRes", u"Создать ресурс", u"list-add"},
                                    [this] { NewResource(); }),
                         MakeAction(cgResources, {u"tbDelRes", u"Удалить ресурс", u"list-remove"},
                                    [this] { DeleteResource(); })});
    m_page = Column{bar, LayoutItem(cgResources).Grow()}.Tight().ToWidget();
    m_page->setObjectName(u"tsResources"_s);
    Button(u"tbNewRes")->setEnabled(false);
    Button(u"tbDelRes")->setEnabled(false);
}

QAction* TResourcesTab::Button(QStringView name) const {
    return m_page->findChild<QAction*>(name.toString());
}

void TResourcesTab::Changed() {
    if (m_hooks.modified)
        m_hooks.modified();
}

void TResourcesTab::Scrolled() {
    // Only a text is typed in place; the button serves every type.
    cgResources->Columns()
        .ColumnByFieldName(u"Value"_s)
        ->SetReadOnly(!ssResources.Active() || F(u"Type"_s).AsInteger() != ResourceType::Text);
    Button(u"tbDelRes")
        ->setEnabled(ssResources.Active() && !ssResources.IsEmpty() && m_context.modes.editing);
}

void TResourcesTab::SetEditable(bool editable) {
    cgResources->SetReadOnly(!editable);
    Button(u"tbNewRes")->setEnabled(m_owner && editable);
    Scrolled();
}

void TResourcesTab::Load(const Ref<IZorProperties>& page) {
    m_owner = page;
    ssResources.Close();
    m_counter = 0;
    Button(u"tbNewRes")->setEnabled(page && m_context.modes.editing);
    if (!page) {
        Scrolled();
        return;
    }
    m_thumbnails.clear();
    cgResourcesImage->SetImages(m_thumbnails);
    ssResources.Open();
    const auto done = qScopeGuard([this] { Scrolled(); });
    const Variant stored = page->Property(PropertyName);
    const Ref<IVariables> all = stored.IsObject() ? As<IVariables>(stored.ToObject()) : nullptr;
    if (!all)
        return;
    TUpdateScope update(ssResources);
    for (int index = 0; index < all->Count(); ++index) {
        const Ref<IVariables> entry = Require<IVariables>(all->ValueAt(index).ToObject());
        ssResources.Append();
        F(u"Name"_s).SetValue(all->NameAt(index));
        F(u"Type"_s).SetValue(entry->Exists(u"ResType"_s) ? entry->Value(u"ResType"_s).ToInt() : 0);
        F(u"FileName"_s).SetValue(entry->Value(u"FileName"_s).ToString());
        F(u"External"_s)
            .SetValue(entry->Exists(u"IsExternal"_s) && entry->Value(u"IsExternal"_s).ToBool());
        if (!F(u"External"_s).AsBoolean())
            SetResourceValue(entry->Value(u"Value"_s));
        ssResources.Post();
    }
    ssResources.First();
}

void TResourcesTab::Save() {
    if (!ssResources.Active() || !m_owner)
        return;
    ssResources.CheckBrowseMode();
    const Ref<IVariables> all = NewVariables();
    const TBookmark current = ssResources.Bookmark();
    {
        TUpdateScope update(ssResources);
        for (ssResources.First(); !ssResources.Eof(); ssResources.Next()) {
            const Ref<IVariables> entry = NewVariables();
            entry->SetValue(u"ResType"_s, F(u"Type"_s).AsInteger());
            entry->SetValue(u"IsExternal"_s, F(u"External"_s).AsBoolean());
            if (F(u"External"_s).AsBoolean())
                entry->SetValue(u"FileName"_s, F(u"FileName"_s).AsString());
            else
                entry->SetValue(u"Value"_s, ResourceValue());
            all->SetValue(F(u"Name"_s).AsString(), Variant(Ref<IUnknown>(entry)));
        }
        ssResources.TryGotoBookmark(current);
    }
    if (all->Count() == 0)
        m_owner->Properties()->Remove(PropertyName);
    else
        m_owner->SetProperty(PropertyName, Variant(Ref<IUnknown>(all)));
}

Variant TResourcesTab::ResourceValue() const {
    const QByteArray bytes = F(u"Value"_s).AsBytes();
    switch (F(u"Type"_s).AsInteger()) {
    case ResourceType::Text:
        return QString::fromUtf8(bytes);
    case ResourceType::Layout:
        return Variant(Ref<IUnknown>(LayoutOf(QString::fromUtf8(bytes))));
    default:
        return Variant(Ref<IUnknown>(MakeStream(bytes)));
    }
}

void TResourcesTab::SetResourceValue(const Variant& value) {
    F(u"Value"_s).Clear();
    F(u"ImageIndex"_s).SetValue(-1);
    if (value.IsNull() || value.IsEmpty())
        return;
    switch (F(u"Type"_s).AsInteger()) {
    case ResourceType::Text: {
        QString text = ToCrLf(value.ToString());
        if (text.endsWith(u"\r\n"_s))
            text.chop(2);
        F(u"Value"_s).SetAsBytes(text.toUtf8());
        break;
    }
    case ResourceType::Layout:
        if (const Ref<ITableInfoX> layout = As<ITableInfoX>(value.ToObject()))
            F(u"Value"_s).SetAsBytes(LayoutText(layout).toUtf8());
        break;
    default:
        if (const Ref<IStream> stream = As<IStream>(value.ToObject()))
            F(u"Value"_s).SetAsBytes(stream->Data().Bytes());
        if (F(u"Type"_s).AsInteger() == ResourceType::Picture) {
            if (const QIcon thumbnail = ThumbnailOf(F(u"Value"_s).AsBytes()); !thumbnail.isNull()) {
                m_thumbnails << thumbnail;
                cgResourcesImage->SetImages(m_thumbnails);
                F(u"ImageIndex"_s).SetValue(m_thumbnails.size() - 1);
            }
        }
        break;
    }
}

void TResourcesTab::NewResource() {
    ssResources.CheckBrowseMode();
    ssResources.Append();
    ssResources.Post();
    Scrolled();
    Save();
    Changed();
}

void TResourcesTab::DeleteResource() {
    ssResources.CheckBrowseMode();
    if (!ssResources.IsEmpty())
        ssResources.Delete();
    Scrolled();
    Save();
    Changed();
}

void TResourcesTab::Rename(const QString& name) {
    if (!IsValidIdentifier(name))
        throw Exception(u"Недопустимое имя ресурса"_s);
    if (name == F(u"Name"_s).AsString())
        return;
    if (!ssResources.IsEditing())
        ssResources.Edit();
    F(u"Name"_s).SetValue(name);
    ssResources.Post();
    Save();
    Changed();
}

void TResourcesTab::SetType(int type) {
    if (type == F(u"Type"_s).AsInteger())
        return;
    if (!ssResources.IsEditing())
        ssResources.Edit();
    F(u"Type"_s).SetValue(type);
    // A link that becomes a text, a layout or a table keeps its content in the page from now.
    if (type == ResourceType::Text || type == ResourceType::Layout || type == ResourceType::Table) {
        F(u"External"_s).SetValue(false);
        F(u"FileName"_s).Clear();
    }
    if (type == ResourceType::Layout)
        SetResourceValue(Variant(Ref<IUnknown>(CreateObject<ITableInfoX>(CLSID_TableInfo))));
    else
        SetResourceValue(Variant());
    ssResources.Post();
    Scrolled();
    Save();
    Changed();
}

void TResourcesTab::LoadFile(const QString& fileName, bool picture, bool link) {
    const QByteArray bytes = link ? QByteArray() : ReadFile(fileName);
    if (picture && !link && QImage::fromData(bytes).isNull())
        throw Exception(u"Файл \"%1\" не является картинкой"_s.arg(fileName));
    if (!ssResources.IsEditing())
        ssResources.Edit();
    F(u"External"_s).SetValue(link);
    F(u"Type"_s).SetValue(picture ? ResourceType::Picture : ResourceType::Binary);
    F(u"FileName"_s).SetValue(link ? QFileInfo(fileName).fileName() : QString());
    F(u"Value"_s).SetAsBytes(bytes);
    // Once through the stored form, which makes a picture's thumbnail.
    if (!link)
        SetResourceValue(ResourceValue());
    ssResources.Post();
    Scrolled();
    Save();
    Changed();
}

void TResourcesTab::SaveToFile(const QString& fileName) {
    ssResources.CheckBrowseMode();
    SaveFile(fileName, F(u"Value"_s).AsBytes());
}

QPoint TResourcesTab::MenuPosition() const {
    const TGridColumn* value = cgResources->Columns().ColumnByFieldName(u"Value"_s);
    TGridView& view = cgResources->View();
    const QRect cell = view.CellRect(cgResources->Records().CurrentRow(), *value);
    // The menu's left edge stands a little left of the button, so that it opens beside it.
    constexpr int besideButton = 103;
    const QPoint corner(std::max(cell.left(), cell.right() - besideButton), cell.bottom() + 1);
    return view.viewport()->mapToGlobal(corner);
}

void TResourcesTab::EditValue() {
    ssResources.CheckBrowseMode();
    if (F(u"Name"_s).AsString().trimmed().isEmpty())
        throw Exception(u"Нет имени ресурса"_s);
    const QString name = F(u"Name"_s).AsString();
    const auto back = [this, name] {
        if (F(u"Name"_s).AsString() != name)
            ssResources.Locate(u"Name"_s, name);
    };
    Save();
    switch (F(u"Type"_s).AsInteger()) {
    case ResourceType::Text: {
        const std::optional<QString> text =
            EnterText(u"Ресурс"_s, QString::fromUtf8(F(u"Value"_s).AsBytes()));
        back();
        if (!text)
            return;
        ssResources.Edit();
        SetResourceValue(*text);
        ssResources.Post();
        break;
    }
    case ResourceType::Layout: {
        m_context.BeforeReadClm();
        const Ref<ITableInfoX> layout = LayoutOf(QString::fromUtf8(F(u"Value"_s).AsBytes()));
        if (!m_hooks.editLayout || !m_hooks.editLayout(layout))
            return;
        back();
        ssResources.Edit();
        SetResourceValue(Variant(Ref<IUnknown>(layout)));
        ssResources.Post();
        break;
    }
    case ResourceType::Table: {
        TStream entry(F(u"Value"_s).AsBytes());
        if (!m_hooks.editTable || !m_hooks.editTable(entry, name))
            return;
        back();
        ssResources.Edit();
        F(u"Value"_s).SetAsBytes(entry.Bytes());
        ssResources.Post();
        break;
    }
    default:
        m_forPicture = F(u"Type"_s).AsInteger() == ResourceType::Picture;
        pmResources->exec(MenuPosition());
        return;
    }
    Save();
    Changed();
}

} // namespace tessara::columnedit
