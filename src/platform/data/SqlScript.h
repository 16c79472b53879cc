#pragma once

#include <QStringList>

#include <array>

namespace tessara {

/// When the statements of a section of an SQL script run.
enum class TSqlSection {
    PumpData, ///< On opening: the queries whose rows fill the data set.
    Modify,
    Insert,
    Delete,
    Refresh, ///< Reads one record anew.
    BeforeApply,
    AfterApply,
    BeforeOpen,
    AfterOpen,
};

/// The names of the sections in a script.
inline constexpr std::array<QStringView, 9> SwapDataIdents = {
    u"pumpdata",    u"modify",     u"insert",     u"delete",   u"refresh",
    u"beforeapply", u"afterapply", u"beforeopen", u"afteropen"};

/// Statements by section: "[pumpdata]{SELECT ...} [modify]{UPDATE ...}{INSERT ...}". A text that
/// starts with neither bracket is one query of the first section.
class TSqlScript {
public:
    /// Raises for a malformed text.
    explicit TSqlScript(const QString& text);

    /// Raises for a number that is no section.
    QStringList& operator[](TSqlSection section);
    QString Text() const;

private:
    std::array<QStringList, SwapDataIdents.size()> m_sections;
};

/// Letter case is ignored; raises for an unknown name.
TSqlSection SqlSectionByName(QStringView name);

/// A statement with "?" in place of each named parameter.
struct TPreparedSql {
    QString text;
    QStringList names;
};
/// Finds the names that follow `marker` outside quotes and comments.
TPreparedSql ParseSqlParams(const QString& sql, QChar marker);

/// The statements of a text, which are separated by ";" outside quotes and comments.
QStringList SplitSqlStatements(const QString& text);

} // namespace tessara
