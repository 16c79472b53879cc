#include "platform/report/Variables.h"

#include "platform/report/Values.h"

namespace tessara::report {
namespace {

/// Most collections are the few properties of a column, which an index would only slow down.
constexpr int MaxUnindexed = 8;

constexpr QStringView EscapedStart = u"$\"";
/// Each of these characters is escaped as a backslash and the letter under it.
constexpr QStringView EscapedCharacters = u"\\\r\n=";
constexpr QStringView EscapeLetters = u"\\rne";

bool IsEscaped(QStringView text) {
    return text.size() > EscapedStart.size() && text.startsWith(EscapedStart) &&
           text.endsWith(u'"');
}

QString Escape(const QString& text, bool isName) {
    const auto breaksLine = [&](QChar c) {
        return c == u'\r' || c == u'\n' || (isName && c == u'=');
    };
    if (!IsEscaped(text) && std::ranges::none_of(text, breaksLine))
        return text;
    QString result = EscapedStart.toString();
    for (const QChar c : text) {
        if (c == u'\\' || breaksLine(c))
            result.append(u'\\').append(EscapeLetters[EscapedCharacters.indexOf(c)]);
        else
            result.append(c);
    }
    return result + u'"';
}

QString Unescape(const QString& text) {
    if (!IsEscaped(text))
        return text;
    QString result;
    for (qsizetype i = EscapedStart.size(); i < text.size() - 1; ++i) {
        const qsizetype letter = text[i] == u'\\' ? EscapeLetters.indexOf(text[i + 1]) : -1;
        result.append(letter < 0 ? text[i] : EscapedCharacters[letter]);
        if (letter >= 0)
            ++i;
    }
    return result;
}

/// Objects and arrays have no text; their names are listed all the same.
QString TextOf(const Variant& value) {
    return value.IsObject() || value.IsArray() ? QString() : value.ToString();
}

} // namespace

Ref<TVariables> TVariables::CopyOf(const Ref<IVariables>& source) {
    const Ref copy = MakeRef<TVariables>();
    for (int i = 0; source && i < source->Count(); ++i)
        copy->m_entries.push_back({source->NameAt(i), CopyValue(source->ValueAt(i))});
    return copy;
}

void TVariables::Swap(TVariables& other) {
    m_entries.swap(other.m_entries);
    m_index.swap(other.m_index);
}

Variant TVariables::Value(const QString& name) const {
    const int index = IndexOf(name);
    return index < 0 ? Variant() : m_entries[index].value;
}

void TVariables::SetValue(const QString& name, const Variant& value) {
    if (const int index = IndexOf(name); index >= 0)
        m_entries[index].value = value;
    else
        m_entries.push_back({name, value});
}

void TVariables::Remove(const QString& name) {
    const int index = IndexOf(name);
    if (index < 0)
        return;
    m_entries.erase(m_entries.begin() + index);
    m_index.remove(FoldCase(name));
    for (int& position : m_index) {
        if (position > index)
            --position;
    }
}

void TVariables::Clear() {
    Swap(*MakeRef<TVariables>());
}

void TVariables::Merge(const Ref<IVariables>& source) {
    const Ref copy = CopyOf(source);
    for (const TNamedValue& entry : copy->m_entries)
        SetValue(entry.name, entry.value);
}

QString TVariables::Text() const {
    QStringList lines;
    for (const TNamedValue& entry : m_entries)
        lines.append(Escape(entry.name, true) + u'=' + Escape(TextOf(entry.value), false));
    return JoinLines(lines);
}

void TVariables::SetText(const QString& text) {
    Clear();
    for (const QString& line : SplitLines(text)) {
        if (!line.trimmed().isEmpty())
            SetValue(Unescape(GetNamePart(line)), Unescape(GetValuePart(line)));
    }
}

void TVariables::LoadFromXML(XmlElement element) {
    const Ref loaded = MakeRef<TVariables>();
    for (const XmlElement child : element.Children())
        ReadValueInto(*loaded, child);
    Swap(*loaded);
}

int TVariables::IndexOf(const QString& name) const {
    if (Count() <= MaxUnindexed)
        return IndexWhere(m_entries, [&](const auto& entry) { return SameText(entry.name, name); });
    for (int i = static_cast<int>(m_index.size()); i < Count(); ++i)
        m_index.insert(FoldCase(m_entries[i].name), i);
    return m_index.value(FoldCase(name), -1);
}

} // namespace tessara::report
