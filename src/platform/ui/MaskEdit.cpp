#include "platform/ui/MaskEdit.h"

#include "platform/core/Errors.h"

namespace tessara {

namespace {

QChar QtSymbol(const TEditMask& mask, int position) {
    const auto accepts = [&](QChar sample) { return !mask.Accept(position, sample).isNull(); };
    if (accepts(u'*'))
        return u'x';
    if (accepts(u'a'))
        return accepts(u'1') ? u'n' : u'a';
    return accepts(u'-') ? u'#' : u'0';
}

QChar QtCase(const TEditMask& mask, int position) {
    if (mask.Accept(position, u'a') == u'A')
        return u'>';
    return mask.Accept(position, u'A') == u'a' ? u'<' : u'!';
}

/// Every position is optional for Qt, which would otherwise swallow Enter in an unfinished text.
/// Its notation has no literal semicolon, so the look-alike U+037E is shown for one.
QString QtInputMask(const TEditMask& mask) {
    const QString literals = mask.ToDisplay({}).replace(u';', u'\u037E');
    QString symbols;
    for (int position = 0; position < mask.Length(); ++position) {
        if (mask.IsLiteral(position))
            symbols.append(u'\\').append(literals[position]);
        else
            symbols.append(QtCase(mask, position)).append(QtSymbol(mask, position));
    }
    return mask.IsEmpty() ? QString() : symbols + u';' + mask.Blank();
}

} // namespace

void TMaskEdit::SetEditMask(const QString& mask) {
    if (mask == m_maskText)
        return;
    m_mask = TEditMask(mask);
    m_maskText = mask;
    setInputMask(QtInputMask(m_mask));
    SetText({});
}

QString TMaskEdit::Text() const {
    if (m_mask.IsEmpty())
        return text();
    return m_mask.IsBlank(displayText()) ? QString() : m_mask.ToValue(displayText());
}

void TMaskEdit::SetText(const QString& value) {
    setText(m_mask.IsEmpty() ? value : m_mask.ToDisplay(value));
    if (!m_mask.IsEmpty())
        setCursorPosition(0);
}

void TMaskEdit::Validate() {
    const int position = m_mask.FirstInvalid(displayText());
    if (position < 0 || m_mask.IsBlank(displayText()))
        return;
    setCursorPosition(position);
    throw EConvertError(u"Значение \"%1\" введено не полностью: не заполнена позиция %2"_s.arg(
        displayText(), QString::number(position + 1)));
}

} // namespace tessara
