#include "reportadmin/model/TemplateFiles.h"

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Xml.h"
#include "platform/data/DataSet.h"
#include "reportadmin/model/AdminUtils.h"
#include "reportadmin/model/ReportCodes.h"

#include <QDir>
#include <QSet>

#include <map>

namespace tessara::reportadmin {
namespace {

QString CleanFolder(const QString& root) {
    return QDir::cleanPath(NativePath(root));
}

/// Whether `path` (clean, with "/") lies below `folder` (clean), by whole components.
bool IsBelow(const QString& path, const QString& folder) {
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    return path.size() > prefix.size() && path.startsWith(prefix, Qt::CaseInsensitive);
}

bool InsertNew(QSet<QString>& keys, const QString& key) {
    const qsizetype before = keys.size();
    keys.insert(key);
    return keys.size() > before;
}

/// A reference as a key: relative to the root, cleaned, with "/" and in lower case.
QString ReferenceKey(const QString& reference) {
    return QDir::cleanPath(NativePath(WithoutParentPrefix(reference))).toLower();
}

} // namespace

QString WithoutParentPrefix(QString reference) {
    reference = reference.trimmed();
    if (reference.startsWith(u"..\\"_s) || reference.startsWith(u"../"_s))
        reference.remove(0, 3);
    return reference;
}

namespace {

/// The keys of the files that a configuration uses, relative to its root.
QSet<QString> UsedKeys(const QString& root, const TDataSet& stored) {
    std::map<qint64, QString> baseTemplates;
    const TField& cls = stored[u"CLS"_s];
    const TField& templ = stored[u"Template"_s];
    stored.ForEachRecord([&] {
        const qint64 id = cls.AsInteger();
        if (IsBaseId(id))
            baseTemplates[CodeOfId(id)] = templ.AsString();
    });
    const auto lookup = [&](int code) -> std::optional<QString> {
        const auto found = baseTemplates.find(code);
        if (found == baseTemplates.end())
            return std::nullopt;
        return found->second;
    };
    QSet<QString> used;
    stored.ForEachRecord([&] {
        for (const QString& reference : ExpandTemplateValue(templ.AsString(), lookup)) {
            const QString key = ReferenceKey(reference);
            if (key.isEmpty() || key == u"." || !InsertNew(used, key) || !key.endsWith(u".cld"))
                continue;
            // A derived template names its base, which lies beside it.
            try {
                const QString base =
                    GetTemplateFileName(TXmlDocument::Load(FileInsideRoot(root, reference)));
                if (!base.isEmpty())
                    used.insert(
                        ReferenceKey(ExtractFilePath(NativePath(WithoutParentPrefix(reference))) +
                                     ExtractFileName(base)));
            } catch (const std::exception&) {
                // A derived template that cannot be read names nothing.
            }
        }
    });
    return used;
}

} // namespace

QStringList UnusedTemplates(const QString& root, const TDataSet& stored, const QString& masks) {
    return UnusedTemplates(root, stored, masks, {});
}

QStringList UnusedTemplates(const QString& root, const TDataSet& stored, const QString& masks,
                            const std::vector<TConfiguredSection>& others) {
    QSet<QString> used = UsedKeys(root, stored);
    for (const TConfiguredSection& other : others) {
        const QString folder = CleanFolder(other.root);
        if (folder.isEmpty())
            continue;
        for (const QString& key : UsedKeys(other.root, *other.stored)) {
            if (const std::optional<QString> reference =
                    ReferenceInsideRoot(root, folder + u'/' + key))
                used.insert(ReferenceKey(*reference));
        }
    }
    QStringList unused;
    for (const QString& file : ListFiles(NativePath(root), masks, ListFlag::Recursive)) {
        const std::optional<QString> reference = ReferenceInsideRoot(root, file);
        if (reference && !used.contains(ReferenceKey(*reference)))
            unused << *reference;
    }
    return unused;
}

QStringList
ExpandTemplateValue(const QString& value,
                    const std::function<std::optional<QString>(int code)>& baseTemplate) {
    const QStringList parts = value.split(u',');
    std::vector<int> ids;
    for (const QString& part : parts) {
        int id = 0;
        if (!TryParseInt(part.trimmed(), id))
            return {value};
        ids.push_back(id);
    }
    QStringList references;
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::optional<QString> found = baseTemplate(ids[i] / 100);
        references << (found ? *found : parts[qsizetype(i)]);
    }
    return references;
}

QString FileInsideRoot(const QString& root, const QString& reference) {
    const QString folder = CleanFolder(root);
    const QString path = QDir::cleanPath(folder + u'/' + NativePath(reference));
    if (folder.isEmpty() || !IsBelow(path, folder))
        throw Exception(u"Файл \"%1\" находится вне папки шаблонов"_s.arg(reference));
    return LocatePath(path.mid(folder.size() + 1), folder);
}

std::optional<QString> ReferenceInsideRoot(const QString& root, const QString& path) {
    const QString folder = CleanFolder(root);
    const QString clean = QDir::cleanPath(NativePath(path));
    if (folder.isEmpty() || !IsBelow(clean, folder))
        return std::nullopt;
    return clean.mid(folder.size() + (folder.endsWith(u'/') ? 0 : 1)).replace(u'/', u'\\');
}

int FilterIndexOfReference(const QString& filter, const QString& reference) {
    if (reference.trimmed().isEmpty())
        return 1;
    const QStringList parts = filter.split(u'|');
    const QString extension = ExtractFileExt(reference);
    int count = 0;
    for (qsizetype i = 1; i < parts.size(); i += 2) {
        ++count;
        const QString mask = parts[i].split(u';').value(0).trimmed();
        if (!extension.isEmpty() &&
            ExtractFileExt(mask).compare(extension, Qt::CaseInsensitive) == 0)
            return count;
    }
    return std::max(count, 1);
}

} // namespace tessara::reportadmin
