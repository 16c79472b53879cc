#pragma once

#include "debugger/formatter/FormatLanguage.h"

namespace tessara::debugger {

/// A table-driven formatter for block-structured languages. It holds one text as elements, lays
/// it out anew, and gives it back as text or as HTML.
class TFormater {
public:
    TFormatLanguage Language;

    /// A text of blanks alone leaves the loaded one as it was.
    void LoadText(const QString& text);
    void Format();
    QString GetText() const;
    /// Loads, formats and answers the result.
    QString FormatText(const QString& text);

    /// Coloured by the items' attributes; empty when no text is loaded.
    QString GetHTML() const;
    /// That as a whole document in UTF-8, with the fragment's markers.
    QByteArray GetHTMLDocument() const;
    /// The document behind the header of byte offsets that the clipboard's "HTML Format" has.
    QByteArray GetHTMLFragment() const;

    const TTextElements& Elements() const { return m_elements; }

private:
    TTextElements m_elements;
};

/// A formatter that knows Ulx.
TFormater CreateUlxFormater();

} // namespace tessara::debugger
