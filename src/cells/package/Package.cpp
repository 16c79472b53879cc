#include "cells/package/Package.h"

#include "platform/core/Encoding.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"

#include <QtEndian>

#include <algorithm>

namespace tessara::cells {

namespace {

constexpr quint32 Signature = 0x00240669;
constexpr int WindowFields = 4;
/// A window's numbers are cut to this, far beyond any screen, so that its corners stay numbers.
constexpr int WindowLimit = 0x3FFFFFFF;

/// Reads little-endian numbers, and names the position of what is damaged.
class TPackageStream {
public:
    explicit TPackageStream(const QByteArray& bytes) : m_bytes(bytes) {}

    qsizetype Position() const { return m_position; }
    qsizetype Left() const { return m_bytes.size() - m_position; }

    qint32 ReadInt() {
        if (Left() < 4)
            Damaged(u"файл кончается раньше времени"_s);
        const auto value = qFromLittleEndian<qint32>(m_bytes.constData() + m_position);
        m_position += 4;
        return value;
    }

    QString ReadName() {
        const qsizetype at = m_position;
        const qint32 length = ReadInt();
        if (length < 0 || length > Left()) {
            m_position = at;
            Damaged(u"неверная длина имени документа (%1)"_s.arg(length));
        }
        const QString name = FromWin1251(QByteArrayView(m_bytes).sliced(m_position, length));
        m_position += length;
        return name;
    }

    void ReadDocument(TCellDocument& document) {
        const qsizetype at = m_position;
        try {
            m_position += document.LoadFromStream(m_bytes.sliced(m_position));
        } catch (const Exception& error) {
            throw Exception(
                u"Документ пакета с позиции %1 не прочитан: %2"_s.arg(at).arg(error.Message()),
                error.Code());
        }
    }

    [[noreturn]] void Damaged(const QString& what) const {
        throw Exception(u"Пакет поврежден в позиции %1: %2."_s.arg(m_position).arg(what));
    }

private:
    const QByteArray& m_bytes;
    qsizetype m_position = 0;
};

void WriteInt(QByteArray& bytes, qint32 value) {
    char field[4];
    qToLittleEndian(value, field);
    bytes.append(field, 4);
}

} // namespace

int ReadPackage(const QByteArray& bytes,
                const std::function<TCellDocument&(const TPackageEntry&)>& open,
                const std::function<void()>& read) {
    if (bytes.size() < 4 || qFromLittleEndian<quint32>(bytes.constData()) != Signature)
        throw Exception(u"Файл несоответствует формату"_s);
    TPackageStream stream(bytes);
    stream.ReadInt();
    const qint32 count = stream.ReadInt();
    if (count < 0)
        stream.Damaged(u"неверное число документов (%1)"_s.arg(count));
    for (int index = 0; index < count; ++index) {
        TPackageEntry entry;
        entry.Name = ExtractFileName(stream.ReadName());
        int window[WindowFields];
        for (int& field : window)
            field = std::clamp(stream.ReadInt(), -WindowLimit, WindowLimit);
        entry.Window = QRect(window[0], window[1], window[2], window[3]);
        stream.ReadDocument(open(entry));
        if (read)
            read();
    }
    return count;
}

QByteArray PackageBytes(std::span<const TPackageItem> items) {
    QByteArray bytes;
    WriteInt(bytes, static_cast<qint32>(Signature));
    WriteInt(bytes, static_cast<qint32>(items.size()));
    for (const TPackageItem& item : items) {
        const QByteArray name = ToWin1251(ExtractFileName(item.Entry.Name));
        WriteInt(bytes, static_cast<qint32>(name.size()));
        bytes.append(name);
        const QRect& window = item.Entry.Window;
        for (const int field : {window.left(), window.top(), window.width(), window.height()})
            WriteInt(bytes, field);
        bytes.append(item.Document->SaveToStream());
    }
    return bytes;
}

void WritePackage(const QString& fileName, std::span<const TPackageItem> items,
                  const SaveOptions& options) {
    SaveFile(fileName, PackageBytes(items), options);
}

} // namespace tessara::cells
