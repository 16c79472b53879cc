#pragma once

#include "platform/api/ReportTemplates.h"
#include "platform/api/ZorEditor.h"

#include <QDialog>

class QTabWidget;
class QWidget;

namespace tessara::viewer {

/// A new, empty template collection of the report-object library.
Ref<IZorTemplates> CreateTemplateCollection();
/// The column control in `parent`, read-only, with the main tabs given enabled.
Ref<IZorEditor> CreateColumnViewer(QWidget* parent, const Variant& mainTabs);

/// A copy of a column set in the column control, read-only.
class TfrmShowTableInfo : public QDialog {
public:
    explicit TfrmShowTableInfo(QWidget* parent = nullptr);

    void Fill(const Ref<ITableInfoX>& columns);
    void ShowTableInfo(const Ref<ITableInfoX>& columns);

private:
    QWidget* pnlTI;
    Ref<IZorEditor> m_control;
    Ref<ITableInfoX> m_copy;
};

/// A template, or each template of a collection, on a page of its own; the pages show copies,
/// so the script's templates are never changed.
class TfShowZorTemplates : public QDialog {
public:
    explicit TfShowZorTemplates(QWidget* parent = nullptr);
    ~TfShowZorTemplates() override;

    /// False, and nothing filled, for an object that is neither a template nor a collection.
    bool Fill(const Ref<IUnknown>& object);
    QTabWidget& Pages() const { return *pcMain; }

private:
    void AddPage(const Ref<IZorTemplate>& page);
    void ClearPages();

    QTabWidget* pcMain;
    Ref<IZorTemplates> m_copies;
    std::vector<Ref<IZorEditor>> m_controls;
};

/// Fills and shows the window; nothing for null or another kind of object.
void ShowTemplates(TfShowZorTemplates& window, const Ref<IUnknown>& object);

void ShowTableInfoObject(const Ref<IUnknown>& object);
void ShowTemplateObject(const Ref<IUnknown>& object);
void ShowTemplatesObject(const Ref<IUnknown>& object);

} // namespace tessara::viewer
