#include "platform/data/TextFields.h"

#include "platform/core/Encoding.h"
#include "platform/data/HexText.h"
#include "platform/values/EditMask.h"

namespace tessara {

TStringField::TStringField(QObject* owner) : TField(owner, TFieldType::String, TStorageKind::Text) {
    SetSize(DefaultSize);
}

QString TStringField::CellToText(const TCell& cell, bool display) const {
    const QString& text = std::get<QString>(cell);
    return display && !EditMask().isEmpty() ? FormatMaskText(EditMask(), text) : text;
}

QByteArray TStringField::ToRaw(const TCell& cell) const {
    return (ToWin1251(std::get<QString>(cell)) + '\0').leftJustified(DataSize(), '\0');
}

TCell TStringField::FromRaw(const QByteArray& bytes) const {
    return FromWin1251(bytes.left(qstrnlen(bytes.constData(), bytes.size())));
}

Variant TStringField::ParseText(const QString& text) const {
    // A value that was loaded longer than the size may still be corrected.
    if (Size() > 0 && text.size() > Size() && text.size() > AsString().size()) {
        throw EDatabaseError(u"Длина значения поля \"%1\" не должна превышать %2"_s.arg(
            DisplayLabel(), QString::number(Size())));
    }
    return text;
}

TBytesField::TBytesField(QObject* owner) : TField(owner, TFieldType::Bytes, TStorageKind::Bytes) {
    SetSize(DefaultSize);
}

QString TBytesField::CellToText(const TCell& cell, bool) const {
    return Bin2HexStr(std::get<QByteArray>(cell));
}

Variant TBytesField::ParseText(const QString& text) const {
    return text.isEmpty() ? Variant() : Hex2BinStr(text);
}

TCell TBlobField::Encode(const Variant& value) const {
    const QByteArray bytes = value.ToBytes();
    return bytes.isEmpty() ? TCell() : bytes;
}

QString TBlobField::CellToText(const TCell& cell, bool display) const {
    return display ? u"(Данные)"_s : CellToString(cell);
}

TCell TMemoField::Encode(const Variant& value) const {
    const QString text = value.ToString();
    return text.isEmpty() ? TCell() : text;
}

} // namespace tessara
