#pragma once

#include <QString>

#include <optional>

namespace tessara {
class TXmlDocument;
}

namespace tessara::areaeditor {

/// Turns an exported complect file into one whose import first deletes the complect and then
/// recreates it: a "delnode" of `path` becomes the first child of the "registry" element, whose
/// version is raised to "1.1" when it is missing or older, and the file is written again, one
/// element a line, every value's text kept as it stands. Raises "Не могу загрузить xml-файл: ..."
/// for a file that cannot be read, with the parser's line and position, and "В xml-файле не
/// обнаружен узел registry: ..." when it has no registry element; the file is then untouched.
void RewriteComplectFile(const QString& fileName, const QString& path);

/// The document as the complect and region files are laid out: the Windows-1251 prolog, then a
/// line break before every element that has element siblings or children and before each closing
/// tag of an element with element children, without indentation; texts as they stand.
QByteArray LaidOutXml(const TXmlDocument& document);

/// The version text after the rewrite: "1.1" for none and for one below 1.1; any other text,
/// including an empty one or one that is no pair of numbers, stays.
QString RaisedVersion(const std::optional<QString>& version);

} // namespace tessara::areaeditor
