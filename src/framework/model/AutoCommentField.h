#pragma once

#include "platform/core/StringList.h"
#include "platform/data/TextFields.h"

namespace tessara {

using TRequestFullValue = Event<TField& /*field*/, QString& /*text*/>;

/// A text field that, while it is empty, stores what the user types as a part of a format.
///
/// A format is tokens between blanks, joined without separators: USERTEXT is the typed text,
/// 'text' a literal, <Name> the display text of a field and [Name] its full value.
class TAutoCommentField : public TStringField {
public:
    using TStringField::TStringField;

    bool FormatEnabled = true;
    TSafeStringList Formats;
    /// The format in use; -1 when there is none.
    int CurFormat() const;
    /// Ignores an index that names no format.
    void SetCurFormat(int index);
    /// Gives the full value of a field that is not null.
    TRequestFullValue OnRequestFullValue;

    void SetDefaultText(const QString& text) override;

private:
    QString Compose(const QString& typed, QStringView format) const;
    QString Expand(QStringView token, const QString& typed) const;
    QString ReferenceText(QStringView fieldName, bool full) const;

    mutable int m_curFormat = 0;
};

} // namespace tessara
