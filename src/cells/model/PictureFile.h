#pragma once

#include <QImage>

namespace tessara {

/// What a picture file holds, told by its first bytes.
enum class TPictureKind { Bitmap, WindowsMetafile, EnhancedMetafile };
TPictureKind PictureKindOf(QByteArrayView head);

/// Reads a picture for a cell: whatever Qt reads (BMP, icons, PNG, JPEG), and Windows metafiles
/// (`.wmf` through libwmf's converter, `.emf` through the office's graphic filters), drawn into a
/// bitmap of the metafile's own size, since the document keeps its pictures as bitmaps. Raises
/// "Не удалось прочитать рисунок из файла …" with the reason.
QImage ReadPictureFile(const QString& fileName);

} // namespace tessara
