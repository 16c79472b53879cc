#include "debugger/formatter/ElementReader.h"

#include <map>

namespace tessara::debugger {
namespace {

using Kind = TElementKind;

constexpr QStringView Digits = u"0123456789";
constexpr QStringView HexDigits = u"0123456789abcdefABCDEF";

class TElementReader {
public:
    TElementReader(const TFormatLanguage& language, const QString& text)
        : m_language(language), m_text(ToCrLf(text)) {}

    TTextElements Read() && {
        m_elements.emplace_back(QString(), Kind::Bof);
        while (m_at < m_text.size()) {
            const qsizetype start = m_at;
            if (const std::optional<Kind> kind = Scan())
                Add(start, *kind);
            else
                m_signs += m_text[m_at++];
        }
        FlushSigns();
        m_elements.emplace_back(QString(), Kind::Eof);
        return std::move(m_elements);
    }

private:
    /// Moves over one token; stays and answers nothing at a character that starts none.
    std::optional<Kind> Scan() {
        if (Skip(LineBreak)) {
            SkipBlanks();
            return Kind::LineFeed;
        }
        if (SkipBlanks())
            return Kind::Space;
        if (SkipString())
            return Kind::String;
        if (SkipNumber())
            return Kind::Number;
        if (SkipLineComment())
            return Kind::CommentInLine;
        if (SkipBlockComment())
            return Kind::Comment;
        if (!IsOneOf(m_language.IdentifierStarts))
            return std::nullopt;
        ++m_at;
        SkipAll(m_language.IdentifierCharacters);
        return Kind::Identifier;
    }

    bool IsOneOf(QStringView characters, int ahead = 0) const {
        return m_at + ahead < m_text.size() && characters.contains(m_text[m_at + ahead]);
    }

    bool Skip(QStringView word) {
        const bool found =
            QStringView(m_text).sliced(m_at).startsWith(word, m_language.CaseSensitivity);
        m_at += found ? word.size() : 0;
        return found;
    }

    template <class Belongs>
    bool SkipWhile(Belongs belongs) {
        const qsizetype start = m_at;
        while (m_at < m_text.size() && belongs(m_text[m_at]))
            ++m_at;
        return m_at > start;
    }

    bool SkipAll(QStringView characters) {
        return SkipWhile([&](QChar c) { return characters.contains(c); });
    }

    bool SkipBlanks() {
        return SkipWhile([](QChar c) { return c <= u' ' && c != u'\r'; });
    }

    /// Skips `length` characters and the digits after them, when there is at least one digit.
    bool SkipMarkAndDigits(int length, QStringView digits) {
        if (!IsOneOf(digits, length))
            return false;
        m_at += length;
        return SkipAll(digits);
    }

    bool SkipNumber() {
        if (IsOneOf(u"$"))
            return SkipMarkAndDigits(1, HexDigits);
        if (!SkipAll(Digits))
            return false;
        if (IsOneOf(m_language.DecimalSeparators))
            SkipMarkAndDigits(1, Digits);
        if (IsOneOf(u"eE"))
            SkipMarkAndDigits(IsOneOf(u"+-", 1) ? 2 : 1, Digits);
        return true;
    }

    /// Literals and character codes that adjoin are one string.
    bool SkipString() {
        const qsizetype start = m_at;
        while (SkipLiteral() || SkipCharacterCode()) {
        }
        return m_at > start;
    }

    bool SkipLiteral() {
        if (!IsOneOf(m_language.Quotes))
            return false;
        const QChar quote = m_text[m_at++];
        SkipWhile([&](QChar c) { return c != quote && c != u'\r'; });
        Skip({&quote, 1});
        return true;
    }

    bool SkipCharacterCode() {
        if (!IsOneOf(u"#"))
            return false;
        return IsOneOf(u"$", 1) ? SkipMarkAndDigits(2, HexDigits) : SkipMarkAndDigits(1, Digits);
    }

    bool SkipLineComment() {
        const auto skip = [this](const QString& start) { return Skip(start); };
        if (std::ranges::none_of(m_language.LineComments, skip))
            return false;
        SkipWhile([](QChar c) { return c != u'\r'; });
        return true;
    }

    bool SkipBlockComment() {
        for (const auto& [opening, closing] : m_language.BlockComments) {
            if (!Skip(opening))
                continue;
            const qsizetype end = m_text.indexOf(closing, m_at, m_language.CaseSensitivity);
            m_at = end < 0 ? m_text.size() : end + closing.size();
            return true;
        }
        return false;
    }

    void Add(qsizetype start, Kind kind) {
        FlushSigns();
        const QString text = m_text.sliced(start, m_at - start);
        if (kind == Kind::Comment)
            AddCommentLines(text);
        else if (kind == Kind::Identifier)
            AddWord(text, kind);
        else
            m_elements.emplace_back(text, kind);
    }

    void AddWord(const QString& text, Kind kind) {
        TTextElement& element = m_elements.emplace_back(text, kind);
        if (const int item = m_language.ItemOfKeyword(text); item >= 0)
            element.Item = item;
    }

    void AddCommentLines(const QString& text) {
        for (const QString& line : text.split(LineBreak.toString())) {
            if (!line.isEmpty())
                m_elements.emplace_back(line, Kind::Comment);
            m_elements.emplace_back(LineBreak.toString(), Kind::LineFeed);
        }
        m_elements.pop_back();
    }

    void FlushSigns() {
        if (m_signs.isEmpty())
            return;
        const QString run = std::exchange(m_signs, {});
        if (m_language.ItemOfKeyword(run) >= 0)
            return AddWord(run, Kind::User);
        qsizetype done = 0;
        for (const auto& [start, length] : FindSigns(run)) {
            AddUnknown(run.sliced(done, start - done));
            AddWord(run.sliced(start, length), Kind::User);
            done = start + length;
        }
        AddUnknown(run.sliced(done));
    }

    void AddUnknown(const QString& text) {
        if (!text.isEmpty())
            m_elements.emplace_back(text, Kind::Default);
    }

    /// Starts and lengths. A sign that is found is blanked, so ":=" is never split again.
    std::map<qsizetype, qsizetype> FindSigns(QString run) const {
        std::map<qsizetype, qsizetype> found;
        for (const QString& sign : m_language.Signs()) {
            for (qsizetype at = 0; (at = run.indexOf(sign, at, m_language.CaseSensitivity)) >= 0;) {
                found[at] = sign.size();
                std::fill_n(run.begin() + at, sign.size(), u' ');
            }
        }
        return found;
    }

    const TFormatLanguage& m_language;
    const QString m_text;
    qsizetype m_at = 0;
    /// The characters since the last token that belong to none.
    QString m_signs;
    TTextElements m_elements;
};

} // namespace

TTextElements ReadElements(const TFormatLanguage& language, const QString& text) {
    return TElementReader(language, text).Read();
}

} // namespace tessara::debugger
