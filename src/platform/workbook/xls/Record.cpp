#include "platform/workbook/xls/Record.h"

#include "platform/core/Errors.h"
#include "platform/values/Format.h"

namespace tessara::workbook::xls {

namespace {

bool SkipContinueId(TStream& stream) {
    const bool continues =
        stream.Remaining() >= qint64(sizeof(RecordId)) &&
        qFromUnaligned<RecordId>(stream.Bytes().data() + stream.Position()) == RecordId::Continue;
    if (continues)
        stream.Read<quint16>();
    return continues;
}

} // namespace

TRecord::TRecord(TStream& stream)
    : m_offset(stream.Position()), m_id(RecordId{stream.Read<quint16>()}) {
    m_data = stream.ReadBytes(stream.Read<quint16>());
    while (SkipContinueId(stream)) {
        m_partEnds.push_back(m_data.size());
        m_data += stream.ReadBytes(stream.Read<quint16>());
    }
}

CellError TRecord::Error() {
    const CellError error{Byte()};
    return ValueText(error).isEmpty() ? CellError::NotAvailable : error;
}

/// Characters that run into a continuation start there with a new byte of flags.
QString TRecord::Text(int length) {
    quint8 flags = Byte();
    const qint64 runsSize = text_bits::Rich.Get(flags) ? Word() * 4 : 0;
    const qint64 phoneticSize = text_bits::Phonetic.Get(flags) ? Long() : 0;
    QString text;
    while (text.size() < length) {
        const auto next = std::ranges::lower_bound(m_partEnds, m_position);
        const qsizetype room = (next == m_partEnds.end() ? m_data.size() : *next) - m_position;
        const bool wide = text_bits::Wide.Get(flags);
        if (room == 0)
            flags = Byte();
        else
            AppendCharacters(
                text, std::clamp<qsizetype>(wide ? room / 2 : room, 1, length - text.size()), wide);
    }
    Skip(runsSize + phoneticSize);
    return text;
}

void TRecord::Fail(const QString& reason) const {
    throw EStreamError(Format(u"Файл Excel повреждён (запись %.4x, позиция %d): %s",
                              static_cast<int>(m_id), m_offset, reason));
}

const char* TRecord::Take(qint64 size) {
    if (size > Remaining())
        Fail(u"запись короче своих данных"_s);
    return m_data.constData() + std::exchange(m_position, m_position + size);
}

void TRecord::AppendCharacters(QString& text, qsizetype count, bool wide) {
    const char* bytes = Take(wide ? count * 2 : count);
    if (!wide) {
        text += QLatin1StringView(bytes, count);
        return;
    }
    text.resize(text.size() + count);
    qFromLittleEndian<quint16>(bytes, count, text.data() + text.size() - count);
}

} // namespace tessara::workbook::xls
