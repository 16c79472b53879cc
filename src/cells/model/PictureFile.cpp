#include "cells/model/PictureFile.h"

#include "platform/core/Encoding.h"
#include "platform/core/Errors.h"
#include "platform/core/Installation.h"
#include "platform/core/Process.h"

#include <QFile>
#include <QPainter>
#include <QStringDecoder>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtEndian>

namespace tessara {
namespace {

constexpr quint32 PlaceableKey = 0x9AC6CDD7;
constexpr quint32 EmfSignature = 0x464D4520; // " EMF"
constexpr int ScreenDpi = 96;
/// A metafile may claim any size; a bitmap larger than this on either side is not made.
constexpr int MaxSide = 8000;
/// The first start of the office builds the user's profile, which takes a while.
constexpr int ConvertTimeout = 150'000;

template <typename T>
T At(QByteArrayView bytes, qsizetype offset) {
    return offset + qsizetype(sizeof(T)) <= bytes.size()
               ? qFromLittleEndian<T>(bytes.constData() + offset)
               : T{};
}

[[noreturn]] void Fail(const QString& fileName, const QString& reason) {
    throw EFileError(u"Не удалось прочитать рисунок из файла \"%1\": %2"_s.arg(fileName, reason));
}

/// The size that a placeable metafile gives itself, in screen pixels; empty without one.
QSize PlaceableSize(QByteArrayView head) {
    if (At<quint32>(head, 0) != PlaceableKey)
        return {};
    const int inch = At<quint16>(head, 14);
    const int width = At<qint16>(head, 10) - At<qint16>(head, 6);
    const int height = At<qint16>(head, 12) - At<qint16>(head, 8);
    if (inch <= 0 || width <= 0 || height <= 0)
        return {};
    return {width * ScreenDpi / inch, height * ScreenDpi / inch};
}

QImage Draw(QSvgRenderer& drawing, QSize size, const QString& fileName) {
    if (size.isEmpty())
        size = drawing.defaultSize();
    if (size.isEmpty())
        Fail(fileName, u"рисунок не имеет размеров"_s);
    if (size.width() > MaxSide || size.height() > MaxSide)
        size.scale(MaxSide, MaxSide, Qt::KeepAspectRatio);
    QImage image(size.expandedTo({1, 1}), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawing.render(&painter);
    return image;
}

/// The converter copies the metafile's texts as they are, in the ANSI code page, into a file
/// that claims no encoding; XML would read it as UTF-8.
QByteArray SvgText(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? FromWin1251(bytes).toUtf8() : bytes;
}

QImage ReadWindowsMetafile(const QString& fileName, QByteArrayView head) {
    const QTemporaryDir folder;
    const QString svg = folder.filePath(u"picture.svg"_s);
    const TProgramRun run = RunProgram(u"wmf2svg"_s, {u"-o"_s, svg, fileName}, ConvertTimeout);
    QSvgRenderer drawing(SvgText(svg));
    if (run.exitCode != 0 || !drawing.isValid())
        Fail(fileName, run.errors.isEmpty() ? u"метафайл повреждён"_s : run.errors);
    return Draw(drawing, PlaceableSize(head), fileName);
}

QImage ReadEnhancedMetafile(const QString& fileName) {
    const QString office = FindProgram(u"soffice"_s);
    if (office.isEmpty())
        Fail(fileName, u"для чтения метафайлов EMF необходим офисный пакет"_s);
    const QTemporaryDir folder;
    const QString png = folder.filePath(u"picture.png"_s);
    // A profile of its own, kept between conversions: the office never hands the work over to
    // one that the user has open, and starts faster the second time.
    const QString profile = UserDataFolder() + u"/office-pictures"_s;
    const TProgramRun run = RunProgram(
        u"/usr/bin/python3"_s,
        {DataFolder() + u"/PictureConverter.py"_s, office, profile, fileName, png}, ConvertTimeout);
    if (run.exitCode == 3)
        Fail(fileName, u"для чтения метафайлов EMF необходим модуль автоматизации офиса"_s);
    const QImage image(png);
    if (run.exitCode != 0 || image.isNull())
        Fail(fileName, run.errors.isEmpty() ? u"метафайл повреждён"_s : run.errors);
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

TPictureKind PictureKindOf(QByteArrayView head) {
    if (At<quint32>(head, 0) == PlaceableKey)
        return TPictureKind::WindowsMetafile;
    const quint16 type = At<quint16>(head, 0);
    if ((type == 1 || type == 2) && At<quint16>(head, 2) == 9 &&
        (At<quint16>(head, 4) == 0x0100 || At<quint16>(head, 4) == 0x0300))
        return TPictureKind::WindowsMetafile;
    if (At<quint32>(head, 0) == 1 && At<quint32>(head, 40) == EmfSignature)
        return TPictureKind::EnhancedMetafile;
    return TPictureKind::Bitmap;
}

QImage ReadPictureFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        Fail(fileName, file.errorString());
    const QByteArray head = file.read(64);
    file.close();
    switch (PictureKindOf(head)) {
    case TPictureKind::WindowsMetafile:
        return ReadWindowsMetafile(fileName, head);
    case TPictureKind::EnhancedMetafile:
        return ReadEnhancedMetafile(fileName);
    case TPictureKind::Bitmap:
        break;
    }
    const QImage image(fileName);
    if (image.isNull())
        Fail(fileName, u"формат файла не распознан"_s);
    return image;
}

} // namespace tessara
