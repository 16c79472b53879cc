#include "platform/workbook/xls/RecordWriter.h"

#include <QtEndian>

#include <limits>

namespace tessara::workbook::xls {

TRecordWriter& TRecordWriter::Begin(RecordId id) {
    const quint16 header[] = {static_cast<quint16>(id), 0};
    m_bytes.append(reinterpret_cast<const char*>(header), HeaderSize);
    m_contentStart = m_bytes.size();
    return *this;
}

void TRecordWriter::WriteBof(Substream substream) {
    constexpr int Build = 3515;
    constexpr int Year = 1996;
    constexpr int LowestVersion = 6;
    Begin(RecordId::Bof)
        .Word(Biff8)
        .Word(substream)
        .Word(Build)
        .Word(Year)
        .Long(0)
        .Long(LowestVersion);
}

TRecordWriter& TRecordWriter::Raw(QByteArrayView bytes) {
    Reserve(bytes.size());
    m_bytes.append(bytes);
    qToUnaligned(static_cast<quint16>(m_bytes.size() - m_contentStart),
                 m_bytes.data() + m_contentStart - sizeof(quint16));
    return *this;
}

TRecordWriter& TRecordWriter::ShortText(QStringView text) {
    text = text.left(std::numeric_limits<quint8>::max());
    return Byte(text.size()).Characters(text);
}

TRecordWriter& TRecordWriter::Text(QStringView text) {
    constexpr int HeaderAndFirstPair = 7; // They must lie in one part.
    text = text.left(std::numeric_limits<quint16>::max());
    Reserve(HeaderAndFirstPair);
    return Word(text.size()).Characters(text);
}

TRecordWriter& TRecordWriter::Characters(QStringView text) {
    for (;;) {
        Byte(text_bits::Wide.Put(true));
        qsizetype count = std::min(text.size(), Room() / 2);
        if (count > 0 && count < text.size() && text[count - 1].isHighSurrogate())
            --count;
        Raw({reinterpret_cast<const char*>(text.utf16()), count * 2});
        text = text.sliced(count);
        if (text.isEmpty())
            return *this;
        Begin(RecordId::Continue);
    }
}

void TRecordWriter::Reserve(qsizetype size) {
    if (size > Room())
        Begin(RecordId::Continue);
}

} // namespace tessara::workbook::xls
