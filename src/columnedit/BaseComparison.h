#pragma once

#include "columnedit/EditorContext.h"
#include "platform/grid/DBObjectInspector.h"

#include <QToolButton>

class QToolBar;

/// Marks what a column changed against its counterpart in the base template, and loads the base
/// settings back.
namespace tessara::columnedit {

class TColumnGrid;

class TBaseComparison {
public:
    TBaseComparison(TEditorContext& context, TDBObjectInspector& inspector, TColumnGrid& grid);
    ~TBaseComparison();

    /// "Загрузить настройки колонки из базового шаблона", shown over the inspector.
    QToolButton* InheritButton() const { return gtbSetColumnToInherited; }
    void HideButton() { gtbSetColumnToInherited->setVisible(false); }

    /// Compares the current record with its counterpart and marks it; true when they differ.
    bool CompareWithBase();
    /// Copies the counterpart into the current record.
    void gtbSetColumnToInheritedClick();

    /// The counterpart of the current record: by `Ref` in the base template, or by field name
    /// among the source fields when the base has no columns.
    Ref<IColumnInfoX> Counterpart() const;

private:
    void PaintRows(const std::vector<bool>* differing, bool hiddenDiffers);
    Ref<IColumnInfoX> CopyOf(const Ref<IColumnInfoX>& column);

    TEditorContext& m_context;
    TDBObjectInspector& m_inspector;
    TStaticSet m_scratchSet;
    std::unique_ptr<TColumnRecords> m_scratch;
    QToolButton* gtbSetColumnToInherited;
    Ref<ITableInfoX> m_holder;
};

/// The bar of a tab's button that loads the base template's values into the current row. The
/// button is hidden until a row differs from the base; the bar keeps its height meanwhile, so the
/// grid below does not jump.
struct TInheritBar {
    QToolBar* bar;
    QAction* button;
};
TInheritBar MakeInheritBar(QWidget* owner, QStringView barName, QStringView buttonName,
                           QStringView text, std::function<void()> click);

} // namespace tessara::columnedit
