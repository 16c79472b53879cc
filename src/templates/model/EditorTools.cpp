#include "templates/model/EditorTools.h"

#include "platform/com/Activation.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessara::templates {
namespace {

/// In the order of the TxEnumCheckResults bits.
const QString ErrorPlaces[] = {
    u"колонках"_s,
    u"запросах"_s,
    u"событиях"_s,
    u"общем скрипте"_s,
    u"общем скрипте результата"_s,
    u"общих событиях шаблона"_s,
    u"скриптах для кнопок щаблона"_s,
};

const QString DefaultButtonScript[] = {
    u"включить \"\\Библиотеки\\Reports.lib\";"_s,
    u"включить \"\\Библиотеки\\Documents.lib\";"_s,
    u"включить \"\\Библиотеки\\LibRU.lib\";"_s,
    u"включить \"\\Библиотеки\\Statics.lib\";"_s,
    QString(),
    u"Событие(Визуализатор: ВнешнийОбъект);"_s,
    u"переменные"_s,
    u"  НаборДанных: IStaticSets;"_s,
    u"  СписокДанных: IVariables;"_s,
    u"  Данные: СтатическиеДанные;"_s,
    u"начало"_s,
    u"  НаборДанных := IZorViewer(Визуализатор).Viewer;"_s,
    u"  НаборДанных.PageIndex := 0;"_s,
    u"  СписокДанных := НаборДанных.GetDetails(нет);"_s,
    u"  Данные := СписокДанных.IndexValues(СписокДанных.Count - 1);"_s,
    u"конец."_s,
};

constexpr int DefaultTableRow = 3;
constexpr int DefaultTableColumn = 2;

} // namespace

TxEnumTmplTypes TemplateTypeOfFile(const QString& fileName) {
    static constexpr std::pair<QStringView, TxEnumTmplTypes> Kinds[] = {
        {u".eds", enmDSGN}, {u".tmf", enmRES}, {u".cld", enmCLD}, {u".clm", enmCLM},
        {u".xlc", enmXLC},  {u".xlp", enmXLC}, {u".xlm", enmXLM}, {u".clx", enmCLX},
        {u".sts", enmSTS},  {u".kit", enmKIT}, {u".mrt", enmMRT}};
    const QString extension = ExtractFileExt(fileName);
    for (const auto& [known, kind] : Kinds) {
        if (SameText(extension, known))
            return kind;
    }
    return enmSTS;
}

QString ExpandLongFileName(const QString& name) {
    if (name.isEmpty())
        return name;
    return QDir::cleanPath(QFileInfo(NativePath(name)).absoluteFilePath());
}

int IndexOfText(const QString& text, const QStringList& items) {
    for (int i = 0; i < items.size(); ++i) {
        if (SameText(items[i], text))
            return i;
    }
    return -1;
}

bool HasTextPrefix(QStringView text, QStringView prefix) {
    return text.size() >= prefix.size() && SameText(text.first(prefix.size()), prefix);
}

QString ScriptErrorPlacesText(int mask) {
    QStringList places;
    for (int bit = 0; bit < int(std::size(ErrorPlaces)); ++bit) {
        if (mask >> bit & 1)
            places.append(ErrorPlaces[bit]);
    }
    return places.join(u',');
}

bool IsFileWritable(const QString& fileName, bool clearAttributes) {
    const QString path = NativePath(fileName);
    if (!QFileInfo::exists(path) || !IsReadOnlyFile(path))
        return true;
    if (clearAttributes)
        QFile::setPermissions(path,
                              QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
    return false;
}

QString GetDefaultButtonScript() {
    return QStringList(std::begin(DefaultButtonScript), std::end(DefaultButtonScript))
        .join(LineBreak);
}

QString PadText(const QString& text, int width) {
    QString padded = text;
    while (padded.size() < width)
        padded += u"     "_s;
    return padded.left(width);
}

Ref<IXLSContainer> CreateXLSContainer() {
    return CreateObject<IXLSContainer>(
        CLSID_XLSContainer, u"Не могу создать XLSContainer.\r\nЗарегистрируйте SheetCarrier.ocx"_s);
}

int FindSheetName(const Ref<IXLSContainer>& book, const QString& name) {
    for (int i = 1; i <= book->NameCount(); ++i) {
        if (book->NameText(i) == name)
            return i;
    }
    return -1;
}

TNamePosition GetSheetNamePosition(const Ref<IXLSContainer>& book, const QString& name) {
    const int index = FindSheetName(book, name);
    if (index < 0)
        return {};
    return {book->NameCol(index), book->NameRow(index)};
}

void SetTableRowName(const Ref<IXLSContainer>& book, int rowCount, int index) {
    if (!book)
        return;
    const QString name = index == 0 ? u"TableRow"_s : u"TableRow%1"_s.arg(index);
    TNamePosition position = GetSheetNamePosition(book, name);
    if (const int old = FindSheetName(book, name); old > 0)
        book->DeleteName(old);
    if (position.row < 0 || position.column < 0)
        position = {DefaultTableColumn, DefaultTableRow};
    book->DefineName(name, position.row, position.column, position.row + rowCount, position.column);
}

int FindColumnByText(const QString& text, int row, int fromColumn, const Ref<IXLSContainer>& book) {
    for (int column = fromColumn; column <= book->LastCol(); ++column) {
        if (SameText(book->CellValue(row, column).ToString(), text))
            return column;
    }
    return -1;
}

} // namespace tessara::templates
