#pragma once

namespace tessara::cells {
class TCellDocument;
}

namespace tessara::tileedit {

/// "Предварительный просмотр" of the cells document: its pages laid out for the current printer,
/// paged through and printed in the report's own preview window, which stays until the user
/// closes it.
void ShowCellsPreview(cells::TCellDocument& document);

} // namespace tessara::tileedit
