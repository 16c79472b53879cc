#include "cells/model/TaggedStream.h"

#include "platform/core/Encoding.h"
#include "platform/core/Text.h"

#include <utility>

namespace tessara::cells {

namespace {

enum TTag : quint8 {
    ListEndTag = 0,
    ListBeginTag = 1,
    Int8Tag = 2,
    Int16Tag = 3,
    Int32Tag = 4,
    ShortStringTag = 6,
    FalseTag = 8,
    TrueTag = 9,
    LongStringTag = 12,
};

enum TSystemColor : quint8 { Window = 5, HighlightText = 14, ButtonFace = 15 };

} // namespace

void TTaggedStream::PutInt(int value) {
    if (std::in_range<qint8>(value)) {
        Write<quint8>(Int8Tag);
        Write<qint8>(static_cast<qint8>(value));
    } else if (std::in_range<qint16>(value)) {
        Write<quint8>(Int16Tag);
        Write<qint16>(static_cast<qint16>(value));
    } else {
        PutWideInt(value);
    }
}

void TTaggedStream::PutWideInt(int value) {
    Write<quint8>(Int32Tag);
    Write<qint32>(value);
}

void TTaggedStream::PutBool(bool value) {
    Write<quint8>(value ? TrueTag : FalseTag);
}

void TTaggedStream::PutString(QStringView text) {
    if (std::in_range<quint8>(text.size())) {
        Write<quint8>(ShortStringTag);
        Write<quint8>(static_cast<quint8>(text.size()));
        WriteBytes(ToWin1251(text));
    } else {
        Write<quint8>(LongStringTag);
        WriteString(text);
    }
}

void TTaggedStream::PutListBegin() {
    Write<quint8>(ListBeginTag);
}

void TTaggedStream::PutListEnd() {
    Write<quint8>(ListEndTag);
}

int TTaggedStream::TakeInt() {
    switch (Read<quint8>()) {
    case Int8Tag:
        return Read<qint8>();
    case Int16Tag:
        return Read<qint16>();
    case Int32Tag:
        return Read<qint32>();
    default:
        Fail(u"ожидалось целое число"_s);
    }
}

int TTaggedStream::TakeInt(qint64 lowest, qint64 highest) {
    const int value = TakeInt();
    if (value < lowest || value > highest)
        Fail(u"недопустимое значение %1"_s.arg(value));
    return value;
}

QByteArray TTaggedStream::TakeBytes() {
    return ReadBytes(TakeInt(0, Remaining()));
}

bool TTaggedStream::TakeBool() {
    const auto tag = Read<quint8>();
    if (tag != FalseTag && tag != TrueTag)
        Fail(u"ожидалось логическое значение"_s);
    return tag == TrueTag;
}

QString TTaggedStream::TakeString() {
    const auto tag = Read<quint8>();
    if (tag == LongStringTag)
        return ReadString();
    if (tag != ShortStringTag)
        Fail(u"ожидалась строка"_s);
    const auto length = Read<quint8>();
    return length == 0 ? QString() : FromWin1251(ReadBytes(length));
}

void TTaggedStream::TakeListBegin() {
    if (Read<quint8>() != ListBeginTag)
        Fail(u"ожидалось начало списка"_s);
}

bool TTaggedStream::TakeListEnd() {
    if (Read<quint8>() == ListEndTag)
        return true;
    Seek(Position() - 1);
    return false;
}

int EncodeColor(const QColor& color) {
    return color.red() | color.green() << 8 | color.blue() << 16;
}

QColor DecodeColor(int color) {
    const int low = color & 0xFF;
    if (color >= 0)
        return {low, color >> 8 & 0xFF, color >> 16 & 0xFF};
    if (low == ButtonFace)
        return {240, 240, 240};
    return low == Window || low == HighlightText ? Qt::white : Qt::black;
}

} // namespace tessara::cells
