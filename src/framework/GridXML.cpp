#include "framework/GridXML.h"

#include "framework/model/XMLUtils.h"
#include "platform/core/Convert.h"
#include "platform/core/Errors.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridClasses.h"

namespace tessara {
namespace {

constexpr int LoadedRowHeight = 16;

QStringList MemberNames(const TEnumInfo& type) {
    return QString::fromUtf16(type.names).split(u' ');
}

QString SetToText(int bits, const TEnumInfo& type) {
    QString text;
    const QStringList names = MemberNames(type);
    for (qsizetype bit = 0; bit < names.size(); ++bit)
        if (bits & (1 << bit))
            AppendDelimited(text, names[bit], u", ");
    return text;
}

template <class Set>
Set TextToSet(QString text, const TEnumInfo& type) {
    if (text.startsWith(u'['))
        text.remove(0, 1);
    if (text.endsWith(u']'))
        text.chop(1);
    const QStringList names = MemberNames(type);
    int bits = 0;
    for (const QString& name : text.replace(u',', u' ').split(u' ', Qt::SkipEmptyParts)) {
        const auto found = std::ranges::find_if(
            names, [&](const QString& member) { return SameText(member, name); });
        if (found == names.end())
            throw EConvertError(u"Недопустимый элемент свойства: %1"_s.arg(name));
        bits |= 1 << (found - names.begin());
    }
    return Set::fromInt(bits);
}

QString BoolToText(bool value) {
    return value ? u"True"_s : u"False"_s;
}

bool TextToBool(const QString& text) {
    return text == u"True";
}

void AppendUnlessEmpty(XmlElement parent, QAnyStringView name, const QString& text) {
    if (!text.isEmpty())
        parent.Append(name, text);
}

void WriteTitle(const TGridColumn& column, XmlElement element) {
    const TColumnTitle& title = column.Title();
    element.Append("Caption", column.Caption());
    element.Append("Collapsed", BoolToText(title.collapsed));
    element.Append("Level", QString::number(title.level));
    element.Append("Marked", BoolToText(title.marked));
    element.Append("Options", SetToText(title.options.toInt(), TitleOptionsType));
}

void WriteColumn(const TGridColumn& column, XmlElement element) {
    element.Append("Width", QString::number(column.Width()));
    element.Append("Options", SetToText(column.Options().toInt(), ColumnOptionsType));
    element.Append("EditStyle", SetToText(column.EditStyle().toInt(), EditStylesType));
    element.Append("Visible", BoolToText(column.Visible()));
    element.Append("FieldName", column.FieldName());
    element.Append("ReadOnly", BoolToText(column.ReadOnly()));
    AppendUnlessEmpty(element, "CopyFields", column.CopyFields());
    AppendUnlessEmpty(element, "ClearFields", column.ClearFields());
    if (column.SortedFields() != column.FieldName())
        element.Append("SortedFields", column.SortedFields());
    AppendUnlessEmpty(element, "PickList", ToCommaText(column.PickList()));
    WriteTitle(column, element.Append("Title"));
}

void WriteGrid(const TCoolGrid& grid, XmlElement element) {
    element.Append("Options", SetToText(grid.Options().toInt(), GridOptionsType));
    element.Append("Width", QString::number(grid.width()));
    element.Append("Height", QString::number(grid.height()));
    AppendUnlessEmpty(element, "BookmarkInfo", grid.BookmarkInfo());
    const XmlElement columns = element.Append("Columns");
    for (const TGridColumn* column : grid.Columns())
        WriteColumn(*column, columns.Append("Column"));
}

void ReadTitle(XmlElement element, TColumnTitle& title) {
    if (const XmlElement child = element.Child("Caption"))
        title.caption = child.Text();
    if (const XmlElement child = element.Child("Level"))
        title.level = StrToInt(child.Text());
    if (const XmlElement child = element.Child("Options"))
        title.options = TextToSet<TColumnTitleOptions>(child.Text(), TitleOptionsType);
    title.collapsed = TextToBool(element.Child("Collapsed").Text());
    title.marked = TextToBool(element.Child("Marked").Text());
}

void ReadColumn(XmlElement element, TGridColumn& column) {
    if (const XmlElement child = element.Child("Width"))
        column.SetWidth(StrToInt(child.Text()));
    if (const XmlElement child = element.Child("Options"))
        column.SetOptions(TextToSet<TGridColumnOptions>(child.Text(), ColumnOptionsType));
    if (const XmlElement child = element.Child("Visible"))
        column.SetVisible(TextToBool(child.Text()));
    column.SetEditStyle(
        TextToSet<TEditorButtonStyles>(element.Child("EditStyle").Text(), EditStylesType));
    column.SetFieldName(element.Child("FieldName").Text());
    column.SetReadOnly(TextToBool(element.Child("ReadOnly").Text()));
    column.SetCopyFields(element.Child("CopyFields").Text());
    column.SetClearFields(element.Child("ClearFields").Text());
    column.SetSortedFields(element.Child("SortedFields").Text());
    column.SetPickList(FromCommaText(element.Child("PickList").Text()));
    ReadTitle(element.Child("Title"), column.ChangeTitle());
}

} // namespace

void SaveGridToXML(const TCoolGrid* grid, XmlElement element) {
    if (!grid)
        return;
    if (!element)
        throw Exception(u"SaveGridToXML: Element = nil"_s);
    Explained(u"SaveGridToXML: ошибка сохранения Grid в XML. ", [&] { WriteGrid(*grid, element); });
}

void LoadGridFromXML(XmlElement element, TCoolGrid* grid, int flags) {
    XMLToGrid(element, grid);
    if (!(flags & gxReplaceColumns))
        return;
    TGridColumns columns(*grid);
    XMLToGridColumns(element, columns, grid->objectName(), flags);
    ClearGridColumns(*grid);
    grid->Columns().Replace(columns);
}

void XMLToGrid(XmlElement element, TCoolGrid* grid) {
    if (!grid)
        throw Exception(u"XMLToGrid: Grid = nil"_s);
    if (!element)
        throw Exception(u"XMLToGrid: Element = nil"_s);
    if (const XmlElement child = element.Child("Options"))
        grid->SetOptions(TextToSet<TCoolGridOptions>(child.Text(), GridOptionsType));
    if (const XmlElement child = element.Child("Width"))
        grid->resize(StrToInt(child.Text()), grid->height());
    if (const XmlElement child = element.Child("Height"))
        grid->resize(grid->width(), StrToInt(child.Text()));
    if (const XmlElement child = element.Child("BookmarkInfo"))
        grid->SetBookmarkInfo(child.Text());
    grid->ChangeDimensions().rowHeight = LoadedRowHeight;
}

void XMLToGridColumns(XmlElement element, TGridColumns& columns, const QString& namePrefix,
                      int flags) {
    if (!(flags & gxReplaceColumns))
        return;
    Explained(u"XMLToGridColumns: ошибка распаковки CoolGrid.", [&] {
        for (const XmlElement column : ElementsByTagName(element, u"Column"_s))
            CreateFieldFromXML(namePrefix, columns, column, flags);
    });
}

TGridColumn& CreateFieldFromXML(const QString& namePrefix, TGridColumns& columns,
                                XmlElement element, int flags) {
    TGridColumn& column = columns.Add();
    Explained(u"CreateFieldFromXML: ошибка создания поля из XML.",
              [&] { ReadColumn(element, column); });
    if (flags & gxNameColumns)
        column.setObjectName(namePrefix + (column.FieldName().isEmpty()
                                               ? u"_%1"_s.arg(columns.Count() - 1)
                                               : column.FieldName()));
    return column;
}

void ClearGridColumns(TCoolGrid& grid) {
    Explained(u"ClearGridColumns: ошибка подготовки CoolGrid. ", [&] { grid.Columns().Clear(); });
}

} // namespace tessara
