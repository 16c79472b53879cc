#include "framework/model/AutoCommentField.h"

#include "platform/com/rtti/Published.h"
#include "platform/core/Log.h"
#include "platform/data/DataSet.h"

namespace tessara {
namespace {

const TClassInfo AutoCommentFieldClass{
    Binding<TAutoCommentField>(),
    u"TAutoCommentField",
    u"TStringField",
    {
        Published(u"FormatEnabled", &TAutoCommentField::FormatEnabled).Default(true),
        Published(u"CurFormat", &TAutoCommentField::CurFormat, &TAutoCommentField::SetCurFormat)
            .Default(0),
        Published<TAutoCommentField>(
            u"Formats", [](TAutoCommentField& field) -> auto& { return field.Formats; }),
        Published(u"OnRequestFullValue", &TAutoCommentField::OnRequestFullValue)
            .Type(u"TRequestFullValue"),
    }};

/// Cuts the first token off `rest`, which starts with one.
QStringView TakeToken(QStringView& rest) {
    const bool isBracketed = QStringView(u"'<[").contains(rest.front());
    const auto endsToken = [&](qsizetype i) {
        return rest[i] == u' ' &&
               (!isBracketed || (i > 1 && QStringView(u"'>]").contains(rest[i - 1])));
    };
    qsizetype end = 1;
    while (end < rest.size() && !endsToken(end))
        ++end;
    return std::exchange(rest, rest.sliced(end).trimmed()).first(end);
}

} // namespace

int TAutoCommentField::CurFormat() const {
    if (m_curFormat < 0 || m_curFormat >= Formats.Count())
        m_curFormat = Formats.Count() - 1;
    return m_curFormat;
}

void TAutoCommentField::SetCurFormat(int index) {
    if (index >= 0 && index < Formats.Count())
        m_curFormat = index;
}

void TAutoCommentField::SetDefaultText(const QString& text) {
    if (AsString().isEmpty() && FormatEnabled && !Formats.IsEmpty())
        SetAsString(Compose(text, Formats[CurFormat()]));
    else
        TStringField::SetDefaultText(text);
}

QString TAutoCommentField::Compose(const QString& typed, QStringView format) const {
    QString result;
    for (QStringView rest = format.trimmed(); !rest.isEmpty();) {
        try {
            result += Expand(TakeToken(rest), typed);
        } catch (const Exception& error) {
            // A faulty format must not keep the user from entering the comment.
            AppLog().Error(error.Message());
        }
    }
    return result;
}

QString TAutoCommentField::Expand(QStringView token, const QString& typed) const {
    if (SameText(token, u"USERTEXT"))
        return typed;
    const auto isBetween = [&](QChar open, QChar close) {
        return token.size() >= 2 && token.startsWith(open) && token.endsWith(close);
    };
    if (isBetween(u'\'', u'\''))
        return token.sliced(1).chopped(1).toString();
    if (isBetween(u'<', u'>') || isBetween(u'[', u']'))
        return ReferenceText(token.sliced(1).chopped(1), token.startsWith(u'['));
    return {};
}

QString TAutoCommentField::ReferenceText(QStringView fieldName, bool full) const {
    if (!DataSet())
        return {};
    TField& field = DataSet()->FieldByName(fieldName.toString());
    QString text = field.DisplayText();
    if (full && !field.IsNull())
        Fire(OnRequestFullValue, field, text);
    return text;
}

} // namespace tessara
