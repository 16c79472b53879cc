#include "platform/core/IniFile.h"

#include "platform/core/Convert.h"
#include "platform/core/Encoding.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"

#include <QFileInfo>

namespace tessara {
namespace {

bool IsContent(const QString& line) {
    return !line.isEmpty() && !line.startsWith(u';');
}

bool IsEntry(const QString& line) {
    return IsContent(line) && line.contains(u'=');
}

qsizetype IndexOfKey(const QStringList& lines, QStringView key) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (IsEntry(lines[i]) && SameText(GetNamePart(lines[i]).trimmed(), key.trimmed()))
            return i;
    }
    return -1;
}

/// Behind the last line that is not blank, so that the gap before the next section stays.
qsizetype AppendPosition(const QStringList& lines) {
    qsizetype position = lines.size();
    while (position > 0 && lines[position - 1].isEmpty())
        --position;
    return position;
}

} // namespace

TIniFile TIniFile::FromText(QStringView text) {
    TIniFile ini;
    QStringList* lines = &ini.m_preamble;
    for (const QString& raw : SplitLines(text)) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']'))
            lines = &ini.OpenSection(line.sliced(1, line.size() - 2).trimmed()).lines;
        else
            lines->append(line);
    }
    return ini;
}

TIniFile TIniFile::Load(const QString& path) {
    return QFileInfo::exists(path) ? FromText(DecodeTextFile(ReadFile(path))) : TIniFile();
}

QString TIniFile::Text() const {
    QString text = JoinLines(m_preamble);
    for (const TSection& section : m_sections)
        text += u"[%1]\r\n"_s.arg(section.name) + JoinLines(section.lines);
    return text;
}

void TIniFile::Save(const QString& path) const {
    ForceDirectories(QFileInfo(path).absolutePath());
    SaveFile(path, Text().toUtf8());
}

QStringList TIniFile::Sections() const {
    QStringList names;
    for (const TSection& section : m_sections)
        names.append(section.name);
    return names;
}

bool TIniFile::SectionExists(QStringView section) const {
    return FindSection(section) != nullptr;
}

QStringList TIniFile::ReadSection(QStringView section) const {
    QStringList keys;
    for (const QString& line : ReadSectionValues(section)) {
        if (IsEntry(line))
            keys.append(GetNamePart(line).trimmed());
    }
    return keys;
}

QStringList TIniFile::ReadSectionValues(QStringView section) const {
    const TSection* found = FindSection(section);
    QStringList lines = found ? found->lines : QStringList();
    lines.removeIf(std::not_fn(IsContent));
    return lines;
}

std::optional<QString> TIniFile::Find(QStringView section, QStringView key) const {
    const TSection* found = FindSection(section);
    const qsizetype index = found ? IndexOfKey(found->lines, key) : -1;
    if (index < 0)
        return std::nullopt;
    return GetValuePart(found->lines[index]).trimmed();
}

QString TIniFile::ReadString(QStringView section, QStringView key, const QString& fallback) const {
    return Find(section, key).value_or(fallback);
}

int TIniFile::ReadInteger(QStringView section, QStringView key, int fallback) const {
    return StrToIntDef(ReadString(section, key), fallback);
}

bool TIniFile::ReadBool(QStringView section, QStringView key, bool fallback) const {
    return ReadInteger(section, key, fallback) != 0;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    const QString line = key + u'=' + value;
    if (key.contains(u'=') || ToLf(section + line).contains(u'\n'))
        throw Exception(u"Параметр \"%1\" нельзя записать в файл настроек"_s.arg(key));
    QStringList& lines = OpenSection(section).lines;
    if (const qsizetype index = IndexOfKey(lines, key); index >= 0)
        lines[index] = line;
    else
        lines.insert(AppendPosition(lines), line);
}

void TIniFile::DeleteKey(QStringView section, QStringView key) {
    if (!Find(section, key))
        return;
    QStringList& lines = OpenSection(section.toString()).lines;
    lines.removeAt(IndexOfKey(lines, key));
}

void TIniFile::ClearSection(const QString& section) {
    OpenSection(section).lines.clear();
}

void TIniFile::EraseSection(QStringView section) {
    std::erase_if(m_sections, [&](const TSection& each) { return SameText(each.name, section); });
}

void TIniFile::ReplaceSections(const TIniFile& other) {
    for (const TSection& section : other.m_sections)
        OpenSection(section.name).lines = section.lines;
}

const TIniFile::TSection* TIniFile::FindSection(QStringView name) const {
    const auto found = std::ranges::find_if(
        m_sections, [&](const TSection& section) { return SameText(section.name, name); });
    return found == m_sections.end() ? nullptr : &*found;
}

TIniFile::TSection& TIniFile::OpenSection(const QString& name) {
    const TSection* found = FindSection(name);
    return found ? m_sections[found - m_sections.data()] : m_sections.emplace_back(TSection{name});
}

} // namespace tessara
