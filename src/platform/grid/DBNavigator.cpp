#include "platform/grid/DBNavigator.h"

#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Widgets.h"

#include <QLayout>

namespace tessara {
namespace {

/// In the order of the bits of `TNavigateButton`.
constexpr TActionInfo ButtonInfos[] = {
    {u"nbFirst", u"Первая запись", u"go-first"},
    {u"nbPrior", u"Предыдущая запись", u"go-previous"},
    {u"nbNext", u"Следующая запись", u"go-next"},
    {u"nbLast", u"Последняя запись", u"go-last"},
    {u"nbInsert", u"Добавить", u"list-add"},
    {u"nbDelete", u"Удалить", u"list-remove"},
    {u"nbEdit", u"Редактировать", u"document-edit"},
    {u"nbPost", u"Сохранить запись", u"dialog-ok-apply"},
    {u"nbCancel", u"Отмена", u"dialog-cancel"},
};

TNavigateButton ButtonAt(qsizetype index) {
    return static_cast<TNavigateButton>(1 << index);
}

} // namespace

TDBNavigator::TDBNavigator(TCoolGrid* grid, QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setIconSize({16, 16});
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout()->setContentsMargins({});
    for (qsizetype i = 0; i < std::ssize(ButtonInfos); ++i)
        addAction(MakeAction(this, ButtonInfos[i], [this, i] { Press(ButtonAt(i)); }));
    SetGrid(grid);
}

TCoolGrid* TDBNavigator::Grid() const {
    return m_grid;
}

void TDBNavigator::SetGrid(TCoolGrid* grid) {
    m_grid = grid;
    m_watch = std::make_unique<QObject>();
    if (grid)
        grid->Watch(*m_watch, [this] { UpdateButtons(); });
    UpdateButtons();
}

void TDBNavigator::SetVisibleButtons(TNavigateButtons buttons) {
    for (qsizetype i = 0; i < std::ssize(ButtonInfos); ++i)
        actions()[i]->setVisible(buttons.testFlag(ButtonAt(i)));
}

void TDBNavigator::SetDisabledButtons(TNavigateButtons buttons) {
    // The grid's modify query, which UpdateButtons raises, may be the caller.
    if (std::exchange(m_disabled, buttons) != buttons)
        UpdateButtons();
}

void TDBNavigator::SetHints(const QStringList& hints) {
    for (qsizetype i = 0; i < std::min(hints.size(), actions().size()); ++i)
        actions()[i]->setToolTip(hints[i]);
}

void TDBNavigator::Press(TNavigateButton button) {
    if (!IsPossible(button))
        return;
    TGridRecords& records = m_grid->Records();
    TGridCursor& cursor = m_grid->View().Cursor();
    m_grid->setFocus(Qt::OtherFocusReason);
    switch (button) {
    case nbFirst:
        return cursor.GoToRow(0, {});
    case nbPrior:
        return cursor.GoToRow(records.CurrentRow() - 1, {});
    case nbNext:
        return cursor.GoToRow(records.CurrentRow() + 1, {});
    case nbLast:
        return cursor.GoToRow(records.Count() - 1, {});
    case nbInsert:
        return records.InsertRecord();
    case nbDelete:
        return records.DeleteRecords(m_confirmDelete);
    case nbPost:
        return records.PostRecord();
    case nbCancel:
        return records.CancelRecord();
    default:
        records.EditRecord();
        m_grid->Editor().Open();
    }
}

bool TDBNavigator::IsPossible(TNavigateButton button) const {
    if (!m_grid || !m_grid->isEnabled() || m_disabled.testFlag(button))
        return false;
    const TGridRecords& records = m_grid->Records();
    switch (button) {
    case nbFirst:
    case nbPrior:
        return records.CurrentRow() > 0;
    case nbNext:
    case nbLast:
        return records.CurrentRow() < records.Count() - 1;
    case nbInsert:
        return records.CanModify(mkInsert);
    case nbDelete:
        return records.CanModify(mkDelete);
    case nbEdit:
        return !records.IsEditing() && records.CanModify(records.Count() > 0 ? mkEdit : mkInsert);
    default:
        return records.IsEditing();
    }
}

void TDBNavigator::UpdateButtons() {
    for (qsizetype i = 0; i < std::ssize(ButtonInfos); ++i)
        actions()[i]->setEnabled(IsPossible(ButtonAt(i)));
}

} // namespace tessara
