#include "reportadmin/model/AdminUtils.h"

#include "platform/com/Activation.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <set>

namespace tessara::reportadmin {
namespace {

bool IsHeader(const QString& line) {
    const QString trimmed = line.trimmed();
    return trimmed.startsWith(u'[') && trimmed.endsWith(u']');
}

const Variant& Dimension(const Variant& array, int dimension) {
    if (!array.IsArray())
        throw Exception(u"Значение не является массивом"_s);
    if (dimension <= 1)
        return array;
    const std::vector<Variant>& items = array.Items();
    if (items.empty() || !items.front().IsArray())
        throw Exception(u"У массива нет измерения %1"_s.arg(dimension));
    return Dimension(items.front(), dimension - 1);
}

class TFileLister {
public:
    TFileLister(const QString& masks, bool folders, bool recursive)
        : m_folders(folders), m_recursive(recursive) {
        for (const QString& mask :
             (masks.isEmpty() ? u"*"_s : masks).split(u';', Qt::SkipEmptyParts))
            m_masks.emplace_back(QRegularExpression::wildcardToRegularExpression(mask.trimmed()),
                                 QRegularExpression::CaseInsensitiveOption);
    }

    void List(const QString& folder) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (canonical.isEmpty() || !m_entered.insert(canonical).second)
            return;
        const QDir dir(folder);
        for (const QFileInfo& item : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                       QDir::Hidden | QDir::System)) {
            if (item.isDir()) {
                if (m_folders)
                    m_found << item.absoluteFilePath();
                if (m_recursive)
                    List(item.absoluteFilePath());
            } else if (!m_folders && Matches(item.fileName())) {
                m_found << item.absoluteFilePath();
            }
        }
    }

    QStringList Found() const { return m_found; }

private:
    bool Matches(const QString& name) const {
        return std::ranges::any_of(
            m_masks, [&](const QRegularExpression& mask) { return mask.match(name).hasMatch(); });
    }

    std::vector<QRegularExpression> m_masks;
    std::set<QString> m_entered;
    QStringList m_found;
    bool m_folders;
    bool m_recursive;
};

} // namespace

int TIniStrings::SectionIndex(const QString& name) const {
    const QString header = u'[' + name + u']';
    for (int i = 0; i < Count(); ++i)
        if ((*this)[i].trimmed().compare(header, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList TIniStrings::SectionLines(const QString& name) const {
    QStringList lines;
    const int header = SectionIndex(name);
    if (header < 0)
        return lines;
    for (int i = header + 1; i < Count() && !IsHeader((*this)[i]); ++i)
        lines << (*this)[i];
    return lines;
}

bool TryParseInt(const QString& text, int& value) {
    bool ok = false;
    qint64 number = 0;
    if (text.startsWith(u'$')) {
        const QStringView digits = QStringView(text).mid(1);
        if (digits.isEmpty() || digits.startsWith(u'-') || digits.startsWith(u'+'))
            return false;
        number = digits.toLongLong(&ok, 16);
        ok = ok && number <= 0xFFFFFFFFLL;
        if (ok)
            number = qint32(quint32(number));
    } else {
        number = text.toLongLong(&ok, 10);
        ok = ok && number >= INT_MIN && number <= INT_MAX;
    }
    if (ok)
        value = int(number);
    return ok;
}

int AddCommaText(TSafeStringList* list, const QString& commaText) {
    if (!list || commaText.isEmpty())
        return 0;
    const QStringList items = FromCommaText(commaText);
    for (const QString& item : items)
        list->Add(item);
    return int(items.size());
}

// An array of several dimensions has its own bounds; one of one dimension may hold arrays, whose
// first one stands for the next dimension.
int VarArrayLowBound(const Variant& array, int dimension) {
    if (array.IsArray() && array.Dimensions() > 1)
        return array.LowBound(dimension);
    return Dimension(array, dimension).LowBound();
}

int VarArrayHighBound(const Variant& array, int dimension) {
    if (array.IsArray() && array.Dimensions() > 1)
        return array.HighBound(dimension);
    return Dimension(array, dimension).HighBound();
}

QStringList ListFiles(const QString& folder, const QString& masks, int flags) {
    TFileLister lister(masks == u"\\" ? QString() : masks, masks == u"\\",
                       (flags & ListFlag::Recursive) != 0);
    lister.List(QString(folder).replace(u'\\', u'/'));
    return lister.Found();
}

int RunScript(IUlxScriptExecutor& executor, const Ref<IUnknown>& object, const Variant& arguments,
              bool execute) {
    executor.Clear();
    executor.SetParams(arguments);
    if (!object)
        return executor.Run(execute);
    const Ref<IUnknown> saved = executor.GetCurrentObject();
    executor.SetCurrentObject(object);
    try {
        const int result = executor.Run(execute);
        executor.SetCurrentObject(saved);
        return result;
    } catch (...) {
        executor.SetCurrentObject(saved);
        throw;
    }
}

QString GetTemplateFileName(const TXmlDocument& document) {
    const XmlElement root = document.Root();
    return root ? root.Attribute(u"FileName") : QString();
}

Ref<ITableInfoX> MakeDynamicTableInfo(const TXmlDocument& document, const Ref<ITableInfoX>& base) {
    const Ref<ITableInfoX> made = CreateObject<ITableInfoX>(
        CLSID_TableInfo,
        u"Не могу получить вспомогательный объект.\r\nЗарегистрируйте Tessara.ocx."_s);
    const XmlElement root = document.Root();
    const XmlElement tableInfo = root ? root.Child(u"TableInfo") : XmlElement();
    if (!tableInfo)
        return base;
    made->LoadOverrides(tableInfo, base);
    return made;
}

} // namespace tessara::reportadmin
