#pragma once

#include "platform/core/Stream.h"
#include "platform/workbook/CellValue.h"
#include "platform/workbook/xls/Biff.h"

#include <QtEndian>

#include <vector>

namespace tessara::workbook::xls {

/// One record, joined with its continuations, and a position in it. Every read is checked.
class TRecord {
public:
    /// Reads the record at the stream's position.
    explicit TRecord(TStream& stream);

    RecordId Id() const { return m_id; }
    qsizetype Position() const { return m_position; }
    qsizetype Remaining() const { return m_data.size() - m_position; }

    quint8 Byte() { return Read<quint8>(); }
    quint16 Word() { return Read<quint16>(); }
    quint32 Long() { return Read<quint32>(); }
    double Double() { return Read<double>(); }
    CellError Error();
    void Skip(qint64 size) { Take(size); }

    /// A text with its length in a byte, in a word, or known beforehand.
    QString ShortText() { return Text(Byte()); }
    QString Text() { return Text(Word()); }
    QString Text(int length);

    /// Raises EStreamError with the record's position in the book.
    [[noreturn]] void Fail(const QString& reason) const;

private:
    template <class T>
    T Read() {
        return qFromUnaligned<T>(Take(sizeof(T)));
    }

    const char* Take(qint64 size);
    void AppendCharacters(QString& text, qsizetype count, bool wide);

    qint64 m_offset;
    RecordId m_id;
    QByteArray m_data;
    std::vector<qsizetype> m_partEnds;
    qsizetype m_position = 0;
};

} // namespace tessara::workbook::xls
