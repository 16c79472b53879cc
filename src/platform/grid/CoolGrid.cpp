#include "platform/grid/CoolGrid.h"

#include "platform/data/DataSet.h"
#include "platform/grid/CellPainter.h"
#include "platform/grid/GridCommands.h"
#include "platform/grid/GridFooter.h"
#include "platform/grid/GridInput.h"
#include "platform/grid/GridSearch.h"
#include "platform/grid/GridState.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tessara {

TCoolGrid::TCoolGrid(QWidget* parent)
    : QFrame(parent), m_selection(*this,
                                  [this] {
                                      Invalidate();
                                      Notify(gnSelectionChanged);
                                  }),
      m_bookmarks(*this, [this] { Invalidate(); }) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    BuildParts();
    ConnectLink();
    LayoutChanged();
}

TCoolGrid::~TCoolGrid() {
    // The parts refer to the members, which go before a widget's children do.
    m_link.OnReset = nullptr;
    m_link.SetDataSource(nullptr);
    m_view->Editor().Cancel();
    m_columns.Clear();
    OnEnter = nullptr;
    OnNotify = nullptr;
    m_input.reset();
    setFocusProxy(nullptr);
    delete m_search;
    delete m_view;
}

void TCoolGrid::BuildParts() {
    m_titleLine = new QLabel(this);
    m_titleLine->setTextFormat(Qt::PlainText);
    m_titleLine->setMargin(TCellLayout::TextMargin);
    m_titleLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_titleLine->setBackgroundRole(QPalette::Base);
    m_titleLine->setAutoFillBackground(true);
    m_titleLine->hide();
    m_view = new TGridView(*this);
    m_footer = new TGridFooter(*this);
    m_search = new TGridSearch(*this);
    m_input = std::make_unique<TGridInput>(*this);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_view);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    for (QWidget* part :
         QList<QWidget*>{m_titleLine, m_view, m_footer, &m_view->ColumnBar(), m_search})
        layout->addWidget(part);
}

void TCoolGrid::ConnectLink() {
    m_link.OnReset = [this] { DataSetReset(); };
    m_link.OnLayoutChanged = [this] {
        m_columns.FollowFields();
        LayoutChanged();
    };
    m_link.OnDataChanged = [this] {
        m_footer->DropTotals();
        Invalidate();
    };
    m_link.OnRecordChanged = [this](TField*) { Invalidate(); };
    m_link.OnScrolled = [this] {
        Editor().Cancel();
        Invalidate();
    };
    m_link.OnStateChanged = [this] {
        if (!m_records.IsEditing())
            Editor().Cancel();
        Invalidate();
    };
    m_link.OnUpdateData = [this] { Editor().Commit(); };
}

void TCoolGrid::DataSetReset() {
    Editor().Cancel();
    m_columns.FollowFields();
    LayoutChanged();
    if (m_link.Active() && m_markedSet == DataSet())
        return;
    m_markedSet = DataSet();
    m_bookmarks.Clear();
    Guard([this] { m_selection.Clear(); }); // The data set may be in its destructor.
}

void TCoolGrid::SetDataSet(TDataSet* dataSet) {
    m_ownSource.SetDataSet(dataSet);
    SetDataSource(&m_ownSource);
}

TCellEditor& TCoolGrid::Editor() {
    return m_view->Editor();
}

TGridColumn* TCoolGrid::SelectedColumn() const {
    const QList<TGridColumn*>& shown = m_columns.Shown();
    for (TGridColumn* column = m_selectedColumn; column; column = m_columns.ParentOf(*column))
        if (shown.contains(column))
            return column;
    return shown.value(0);
}

void TCoolGrid::SetSelectedColumn(TGridColumn& column) {
    if (!m_columns.Shown().contains(&column))
        return;
    const bool moves = &column != SelectedColumn();
    const QPointer target = &column;
    if (moves)
        Editor().Commit();
    m_selectedColumn = target;
    m_view->RevealCurrent();
    Invalidate();
    if (moves)
        Notify(gnColumnChanged);
}

void TCoolGrid::SetOptions(TCoolGridOptions options) {
    m_options = options;
    LayoutChanged();
}

void TCoolGrid::SetReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    Invalidate();
}

void TCoolGrid::SetPlaneView(bool on) {
    if (std::exchange(m_planeView, on) == on)
        return;
    LayoutChanged();
    m_view->Sync();
}

TGridDimensions& TCoolGrid::ChangeDimensions() {
    LayoutChanged();
    return m_dimensions;
}

int TCoolGrid::TopRow() const {
    return m_view->RecordBar().value();
}

void TCoolGrid::SetTopRow(int row) {
    m_view->Sync();
    m_view->RecordBar().setValue(row);
}

bool TCoolGrid::Focused() const {
    return isAncestorOf(QApplication::focusWidget());
}

void TCoolGrid::StartSearch(const QString& text) {
    m_search->Open(text);
}

bool TCoolGrid::IsSearching() const {
    return m_search->isVisible();
}

void TCoolGrid::BeginUpdate() {
    if (m_updateCount++ == 0)
        setUpdatesEnabled(false);
}

void TCoolGrid::EndUpdate() {
    if (m_updateCount > 0 && --m_updateCount == 0)
        setUpdatesEnabled(true);
}

void TCoolGrid::LayoutChanged() {
    m_view->InvalidateLayout();
    m_footer->DropTotals();
    Invalidate();
}

void TCoolGrid::Invalidate() {
    // Changes come by the thousand; they are shown once, ahead of the next paint.
    if (!std::exchange(m_changesPending, true))
        QMetaObject::invokeMethod(
            this, [this] { ShowChanges(); }, Qt::QueuedConnection);
}

void TCoolGrid::ShowChanges() {
    m_changesPending = false;
    m_footer->setFixedHeight(
        std::max(m_dimensions.footerSize, SmallestRowHeight(fontMetrics()) + 2));
    m_footer->setVisible(m_options.testFlag(goFooter) && !m_planeView);
    m_titleLine->setVisible(OnGetTitleText != nullptr);
    m_view->Sync();
    m_view->Repaint();
    Guard([this] {
        if (OnGetTitleText)
            m_titleLine->setText(m_records.Count() > 0 ? OnGetTitleText().simplified() : QString());
        m_watchers.removeIf([](const TWatcher& watcher) { return watcher.owner.isNull(); });
        for (const TWatcher& watcher : QList(m_watchers))
            watcher.listener();
    });
}

QString TCoolGrid::SaveState() const {
    return GridState(*this);
}

void TCoolGrid::LoadState(const QString& state) {
    ApplyGridState(*this, state);
}

void TCoolGrid::Watch(QObject& owner, std::function<void()> listener) {
    m_watchers.append({&owner, std::move(listener)});
    Invalidate();
}

void TCoolGrid::showEvent(QShowEvent*) {
    Invalidate();
}

void TCoolGrid::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange)
        LayoutChanged();
    QFrame::changeEvent(event);
}

void TCoolGrid::contextMenuEvent(QContextMenuEvent* event) {
    Guard([&] {
        Editor().Commit();
        const bool byKey = event->reason() == QContextMenuEvent::Keyboard && SelectedColumn();
        ShowGridMenu(*this,
                     byKey ? m_view->viewport()->mapToGlobal(m_view->CurrentRect().bottomLeft())
                           : event->globalPos());
    });
}

} // namespace tessara
