#pragma once

#include "platform/api/F1Book.h"
#include "platform/api/ReportColumns.h"
#include "platform/api/ReportValues.h"

#include <QDialog>

namespace tessara::sheet {
class TXLSTemplate;
}

namespace tessara::liveedit {

/// The sheet of a spreadsheet base as the settings lay it out, into `dest`, a new book: the base's
/// sheet under its own name, the table's columns moved to where `columns` puts them (a column
/// that `columns` lacks goes), the page setup of `pageSetup`, and each of `columns` with its width
/// and hidden state.
void TranslateSheet(sheet::TXLSTemplate& base, const Ref<ITableInfoX>& columns,
                    const Ref<IVariables>& pageSetup, IF1Book& dest);

/// "Шаблон": the translated sheet in a book that fills the window. Its placement is kept.
class TTranslatePreviewDlg : public QDialog {
public:
    TTranslatePreviewDlg(sheet::TXLSTemplate& base, const Ref<ITableInfoX>& columns,
                         const Ref<IVariables>& pageSetup, QWidget* parent);

    const Ref<IF1Book>& Book() const { return m_book; }

private:
    Ref<IF1Book> m_book;
};

} // namespace tessara::liveedit
