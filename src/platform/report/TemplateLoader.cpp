#include "platform/report/TemplateLoader.h"

#include "platform/report/Values.h"
#include "platform/report/XmlFields.h"

#include <QDir>

namespace tessara::report {
namespace {

const QString TextSource = u"(текст шаблона)"_s;

TStoredTemplate ReadDocument(const TXmlDocument& document, const QString& source) {
    try {
        return ReadTemplate(document.Root());
    } catch (const EBadElement& error) {
        throw EXML(u"Не удалось прочитать шаблон \"%1\" (%2).\r\n%3"_s.arg(
            source, document.PlaceOf(error.Element()), error.Message()));
    }
}

/// A parent that is not where its heir remembers it may have been moved along with the heir.
QString LocateParent(const QString& stored, const QString& heirFile) {
    const QString folder = ExtractFilePath(heirFile);
    const QString path = LocatePath(stored, folder);
    if (FileExists(path))
        return path;
    if (const QString beside = LocatePath(ExtractFileName(stored), folder);
        !heirFile.isEmpty() && FileExists(beside) && RealPath(beside) != heirFile)
        return beside;
    throw EFileError(u"Не найден родительский шаблон \"%1\" шаблона \"%2\""_s.arg(
        path, heirFile.isEmpty() ? TextSource : heirFile));
}

QString JoinedIdent(const TZorTemplates& source, int index, const QString& file) {
    const QString ident = source.Item(index)->Ident();
    if (ident.isEmpty())
        throw Exception(
            u"В файле %1 не задан идентификатор страницы N%2"_s.arg(file, QString::number(index)));
    return source.Ident().isEmpty() ? ident : source.Ident() + u'.' + ident;
}

void JoinPages(TZorTemplates& joined, const TZorTemplates& source, const QString& file) {
    for (int i = 0; i < source.Count(); ++i) {
        const QString ident = JoinedIdent(source, i, file);
        if (joined.IndexOf(ident) >= 0)
            throw Exception(
                u"В файле %1 найден неуникальный идентификатор страницы %2"_s.arg(file, ident));
        // Copied pages and files share internal identifiers, which heirs must be able to tell
        // apart.
        const bool idIsTaken = joined.IndexOfId(source.Item(i)->Id()) >= 0;
        TZorTemplate& page = joined.NewPage(joined.Count());
        page.Assign(source.Item(i));
        page.SetIdent(ident);
        if (idIsTaken)
            page.Ids().id += ident;
    }
}

} // namespace

QString RealPath(const QString& path) {
    const QFileInfo file(path);
    if (file.exists())
        return file.canonicalFilePath();
    const QDir folder = file.absoluteDir();
    return folder.exists() ? QDir(folder.canonicalPath()).filePath(file.fileName()) : path;
}

Ref<TZorTemplates> TTemplateLoader::LoadFile(const QString& path) {
    const QString located = LocatePath(path);
    const QString file = RealPath(located);
    const bool closesCycle = m_chain.contains(file);
    m_chain.append(file);
    if (closesCycle)
        throw Exception(u"Шаблоны наследуют друг от друга по кругу:\r\n"_s +
                        m_chain.join(LineBreak));
    const TStoredTemplate stored = ReadDocument(TXmlDocument::Load(located), located);
    const Ref content = LinkParents(stored, file);
    m_chain.removeLast();
    return content;
}

Ref<TZorTemplates> TTemplateLoader::LoadText(const QString& text) {
    return LinkParents(ReadDocument(TXmlDocument::FromText(text, TextSource), TextSource), {});
}

Ref<TZorTemplates> TTemplateLoader::LoadElement(XmlElement root) {
    return LinkParents(ReadTemplate(root), {});
}

Ref<TZorTemplates> TTemplateLoader::Join(const QStringList& files) {
    const Ref joined = MakeRef<TZorTemplates>();
    QStringList paths;
    for (const QString& file : files) {
        if (file.trimmed().isEmpty())
            continue;
        const Ref source = LoadFile(file);
        joined->MergeCollections(*source);
        JoinPages(*joined, *source, file);
        paths.append(RealPath(LocatePath(file)));
        if (source->Parent())
            joined->Ancestry() += Own<TZorTemplates>(source->Parent()).Ancestry();
    }
    if (paths.isEmpty())
        throw Exception(u"Не указан родительский шаблон"_s);
    joined->Ancestry() += paths;
    joined->SetSourceText(paths.join(LineBreak));
    return joined;
}

Ref<TZorTemplates> TTemplateLoader::LinkParents(const TStoredTemplate& stored,
                                                const QString& heirFile) {
    QStringList files;
    for (const QString& parent : stored.parentFiles)
        files.append(LocateParent(parent, heirFile));
    if (!files.isEmpty())
        stored.content->LinkTo(Join(files));
    return stored.content;
}

} // namespace tessara::report
