#include "sheet/editor/SheetPreview.h"

#include "platform/core/Files.h"
#include "platform/core/uUnderObjects.h"
#include "sheet/editor/SheetCommands.h"
#include "sheet/editor/SheetTmpEditor.h"
#include "sheet/print/BookPainter.h"

namespace tessara::sheet {

void TSheetPreview::tbPreviewClick() {
    try {
        const auto painter = MakeRef<TF1Painter>(m_window.Book());
        painter->onWindowRefresh = [](const QString& caption) { StartWindowRefresh(caption); };
        painter->documentName = ExtractFileName(m_window.FileName());
        m_control.Show(painter);
    } catch (const std::exception&) {
        // Without the control the book shows its pages itself.
        ClosePreview();
        m_window.Book()->PreviewDialog();
    }
}

} // namespace tessara::sheet
