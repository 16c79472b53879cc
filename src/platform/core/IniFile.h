#pragma once

#include <QStringList>

#include <optional>
#include <vector>

namespace tessara {

/// An ini file in memory. Order, comments and Cyrillic names are kept; names ignore case.
class TIniFile {
public:
    static TIniFile FromText(QStringView text);
    /// Reads UTF-8 or Windows-1251. A missing file is empty; an unreadable one raises.
    static TIniFile Load(const QString& path);
    QString Text() const;
    /// Writes UTF-8, creating the folder.
    void Save(const QString& path) const;

    QStringList Sections() const;
    bool SectionExists(QStringView section) const;
    /// The keys of a section, and its lines as they stand without comments and blank ones.
    QStringList ReadSection(QStringView section) const;
    QStringList ReadSectionValues(QStringView section) const;

    std::optional<QString> Find(QStringView section, QStringView key) const;
    QString ReadString(QStringView section, QStringView key, const QString& fallback = {}) const;
    int ReadInteger(QStringView section, QStringView key, int fallback) const;
    bool ReadBool(QStringView section, QStringView key, bool fallback) const;

    /// Raises for a line break in any argument, and for "=" in the key.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void DeleteKey(QStringView section, QStringView key);
    /// Empties the section but keeps its heading, so that it still hides an overlaid one.
    void ClearSection(const QString& section);
    void EraseSection(QStringView section);
    /// Takes over every section of `other`, in place of its own of that name.
    void ReplaceSections(const TIniFile& other);

private:
    struct TSection {
        QString name;
        QStringList lines;
    };

    const TSection* FindSection(QStringView name) const;
    TSection& OpenSection(const QString& name);

    QStringList m_preamble;
    std::vector<TSection> m_sections;
};

} // namespace tessara
