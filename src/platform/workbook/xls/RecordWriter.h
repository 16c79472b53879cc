#pragma once

#include "platform/workbook/xls/Biff.h"

#include <QByteArray>
#include <QString>

namespace tessara::workbook::xls {

/// Writes records one after another. A record that outgrows the limit goes on in continuations.
class TRecordWriter {
public:
    const QByteArray& Bytes() const { return m_bytes; }
    /// What the records hold, for a writer of one short record.
    QByteArray Content() const { return m_bytes.mid(HeaderSize); }

    TRecordWriter& Begin(RecordId id);
    void WriteBof(Substream substream);

    TRecordWriter& Byte(auto value) { return Write(static_cast<quint8>(value)); }
    TRecordWriter& Word(auto value) { return Write(static_cast<quint16>(value)); }
    TRecordWriter& Long(auto value) { return Write(static_cast<quint32>(value)); }
    TRecordWriter& Double(double value) { return Write(value); }
    TRecordWriter& Zeros(int count) { return Raw(QByteArray(count, 0)); }
    /// Bytes that are never split between continuations.
    TRecordWriter& Raw(QByteArrayView bytes);

    /// A text with its length in a byte, in a word, or left out. One too long for that is cut.
    TRecordWriter& ShortText(QStringView text);
    TRecordWriter& Text(QStringView text);
    TRecordWriter& Characters(QStringView text);

private:
    static constexpr int HeaderSize = 4;

    template <class T>
    TRecordWriter& Write(T value) {
        return Raw({reinterpret_cast<const char*>(&value), sizeof value});
    }

    qsizetype Room() const { return MaxRecordSize - (m_bytes.size() - m_contentStart); }
    void Reserve(qsizetype size);

    QByteArray m_bytes;
    qsizetype m_contentStart = 0;
};

} // namespace tessara::workbook::xls
