#pragma once

#include <QPixmap>

namespace tessara::scriptedit {

/// The pictures of the gutter, drawn once for the process.
namespace GutterPictures {

/// 15 x 12.
const QPixmap& BreakPoint();
/// 15 x 12.
const QPixmap& ExecArrow();
/// 15 x 12: a breakpoint may be set on the line.
const QPixmap& BreakPointAllowed();
/// 12 x 12, digit 0 to 9.
const QPixmap& Bookmark(int digit);
/// 9 x 9: plus for a collapsed region, minus for an expanded one.
const QPixmap& FoldBox(bool collapsed);

} // namespace GutterPictures

} // namespace tessara::scriptedit
