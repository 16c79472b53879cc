#pragma once

#include "platform/core/Text.h"

#include <QHash>

#include <vector>

namespace tessara::debugger {

/// How the tokens of one class look in HTML and how they are laid out.
struct TFormatOptions {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    /// An HTML colour; empty for none.
    QString Color;
    /// Put around the token in HTML.
    QString Prefix;
    QString Suffix;

    /// Levels added to the token's own line, and to the lines after it.
    int IndentSelf = 0;
    int IndentNext = 0;
    /// The token's line and those after it start again at level 0.
    bool IndentReset = false;
    bool SpaceBefore = false;
    bool SpaceAfter = false;
    /// The gap shrinks to nothing or to one blank.
    bool CollapseBefore = false;
    bool CollapseAfter = false;
    /// No gap at all.
    bool GlueBefore = false;
    bool GlueAfter = false;
    int BreaksBefore = 0;
    int BreaksAfter = 0;
};

/// A token class.
struct TFormatItem {
    QString Name;
    TFormatOptions Options;
};

/// The value of a kind is also the index of its fixed item.
enum class TElementKind : quint8 {
    Bof,
    Space,
    LineFeed, ///< CR LF with the leading blanks of the next line
    Comment,  ///< one line of a block comment
    CommentInLine,
    Default,
    Identifier,
    Number,
    String,
    User, ///< a sign from the keyword table
    Eof,
};

struct TTextElement {
    TTextElement(QString text, TElementKind kind)
        : Text(std::move(text)), Kind(kind), Item(static_cast<int>(kind)) {}

    bool IsGap() const { return Kind == TElementKind::Space || Kind == TElementKind::LineFeed; }

    QString Text;
    TElementKind Kind;
    /// An index into the language's items.
    int Item;
};

using TTextElements = std::vector<TTextElement>;

/// What the formatter knows of a language. A new one has the fixed items and no keywords.
class TFormatLanguage {
public:
    TFormatLanguage();

    /// Names ignore case; -1 when there is no such item.
    int IndexOfItem(QStringView name) const;
    /// The item "DEFAULT" when there is no such item.
    TFormatItem& ItemByName(QStringView name);
    const TFormatOptions& OptionsOf(const TTextElement& element) const;
    /// Changes or adds the item, and makes `keywords`, separated by blanks, its tokens.
    void SetItem(const QString& name, const TFormatOptions& options, const QString& keywords = {});

    /// The item of a keyword, or -1.
    int ItemOfKeyword(const QString& text) const;
    /// The keywords that are no identifiers: those of two characters first, then by length.
    const QStringList& Signs() const { return m_signs; }

    /// Set this and the identifier characters before the keywords.
    Qt::CaseSensitivity CaseSensitivity = Qt::CaseInsensitive;
    QString IdentifierStarts = u"_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"_s;
    QString IdentifierCharacters = u"0123456789"_s + IdentifierStarts;
    QChar IndentCharacter = u' ';
    int IndentSize = 4;
    QString Quotes = u"'\""_s;
    QString DecimalSeparators = u".,"_s;
    QStringList LineComments{u"//"_s};
    /// Opening and closing delimiters.
    QList<std::pair<QString, QString>> BlockComments{{u"(*"_s, u"*)"_s}, {u"{"_s, u"}"_s}};

private:
    QString KeyOf(const QString& keyword) const;

    std::vector<TFormatItem> m_items;
    QHash<QString, int> m_keywords;
    QStringList m_signs;
};

} // namespace tessara::debugger
