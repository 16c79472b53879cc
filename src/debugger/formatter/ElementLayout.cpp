#include "debugger/formatter/ElementLayout.h"

#include <span>

namespace tessara::debugger {
namespace {

using Kind = TElementKind;

/// Copies the tokens and chooses each gap by the two tokens around it.
class TSpacer {
public:
    explicit TSpacer(const TFormatLanguage& language) : m_language(language) {}

    TTextElements Run(const TTextElements& elements) && {
        const auto nextToken = [&](auto from) {
            return std::find_if_not(from + 1, elements.end(), std::mem_fn(&TTextElement::IsGap));
        };
        auto token = nextToken(elements.begin());
        m_out.reserve(elements.size() * 3 / 2);
        m_out.assign(elements.begin(), token);
        while (token->Kind != Kind::Eof) {
            const auto next = nextToken(token);
            Place(*token, {token + 1, next}, *next);
            token = next;
        }
        m_out.push_back(*token);
        return std::move(m_out);
    }

private:
    void Place(const TTextElement& token, std::span<const TTextElement> gap,
               const TTextElement& next) {
        const TFormatOptions& own = m_language.OptionsOf(token);
        const TFormatOptions& following = m_language.OptionsOf(next);
        const int breaks = std::max(own.BreaksAfter, following.BreaksBefore);
        // What is glued to a line comment would become part of it.
        if ((own.GlueAfter || following.GlueBefore) && token.Kind != Kind::CommentInLine) {
            m_out.push_back(token);
        } else if (breaks > 0) {
            m_out.push_back(token);
            m_out.insert(m_out.end(), breaks, {LineBreak.toString(), Kind::LineFeed});
        } else if (own.CollapseAfter || following.CollapseBefore) {
            m_out.push_back(token);
            if (own.SpaceAfter || following.SpaceBefore)
                AddBlank();
        } else {
            PlaceKeepingGap(token, gap);
        }
    }

    void PlaceKeepingGap(const TTextElement& token, std::span<const TTextElement> gap) {
        const TFormatOptions& own = m_language.OptionsOf(token);
        if (own.SpaceBefore && !m_out.back().IsGap())
            AddBlank();
        m_out.push_back(token);
        if (gap.empty() && own.SpaceAfter)
            AddBlank();
        for (const TTextElement& element : gap)
            element.Kind == Kind::Space ? AddBlank() : m_out.push_back(element);
    }

    void AddBlank() { m_out.emplace_back(u" "_s, Kind::Space); }

    const TFormatLanguage& m_language;
    TTextElements m_out;
};

/// The indentation of the current line and of those to come.
struct TLevels {
    int line = 0;
    int running = 0;
    bool inDeclarations = false;

    void Pass(const TTextElement& element, const TFormatOptions& options) {
        const auto is = [&](QStringView word) { return SameText(element.Text, word); };
        if (is(u"ПЕРЕМЕННЫЕ") || is(u"КОНСТАНТЫ"))
            *this = {.running = 1, .inDeclarations = true};
        else if (inDeclarations && (is(u"НАЧАЛО") || is(u"ФУНКЦИЯ")))
            *this = {};

        if (options.IndentReset)
            line = running = 0;
        else
            line += options.IndentSelf;
        running = std::max(running + options.IndentSelf + options.IndentNext, 0);
    }
};

/// A line's level is known at its end; the first line, and a last one without a break, keep theirs.
void Indent(const TFormatLanguage& language, TTextElements& elements) {
    TLevels levels;
    TTextElement* lineStart = nullptr;
    for (TTextElement& element : elements) {
        if (lineStart)
            levels.Pass(element, language.OptionsOf(element));
        if (element.Kind != Kind::LineFeed)
            continue;
        const QString indent(std::max(levels.line, 0) * language.IndentSize,
                             language.IndentCharacter);
        if (lineStart)
            lineStart->Text = LineBreak.toString() + indent;
        levels.line = levels.running;
        lineStart = &element;
    }
}

void TidyEnds(TTextElements& elements) {
    const auto isGap = std::mem_fn(&TTextElement::IsGap);
    elements.erase(elements.begin() + 1,
                   std::find_if_not(elements.begin() + 1, elements.end(), isGap));
    while (isGap(elements.end()[-2]))
        elements.erase(elements.end() - 2);

    const auto end = elements.end();
    if (elements.size() > 4 && end[-2].Text == u"." && end[-3].Kind == Kind::LineFeed &&
        SameText(end[-4].Text, u"КОНЕЦ"))
        elements.erase(end - 3);
}

} // namespace

TTextElements LayOut(const TFormatLanguage& language, const TTextElements& elements) {
    TTextElements result = TSpacer(language).Run(elements);
    Indent(language, result);
    TidyEnds(result);
    return result;
}

} // namespace tessara::debugger
