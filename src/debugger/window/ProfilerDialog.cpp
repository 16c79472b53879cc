#include "debugger/window/ProfilerDialog.h"

#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/core/Installation.h"
#include "platform/data/TreeState.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Guard.h"

#include <QHeaderView>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessara::debugger {
namespace {

const QStringList Titles{u""_s,       u"Name"_s,        u"Count"_s,  u"Self Ticks"_s,
                         u"Self %"_s, u"Total Ticks"_s, u"Total %"_s};

QTableWidget* MakeGrid(const QString& name) {
    auto* grid = new QTableWidget(0, static_cast<int>(Titles.size()));
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(Titles);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows are chosen, not cells: Tab goes on to the next control instead of going round the
    // cells, which it would never leave.
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid->setColumnWidth(0, 90);
    return grid;
}

QString KindIcon(int kind) {
    switch (kind) {
    case 1:
        return u"code-context"_s;
    case 2:
        return u"code-function"_s;
    case 3:
        return u"code-block"_s;
    default:
        return u"run-build"_s;
    }
}

QToolButton* MakeButton(const QString& name, const QString& text, bool checkable) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setCheckable(checkable);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

TfrmProfDlg::TfrmProfDlg(TProfileTables tables, QWidget* parent)
    : QDialog(parent), m_tables(std::move(tables)), cgTree(MakeGrid(u"cgTree"_s)),
      cgPlain(MakeGrid(u"cgPlain"_s)), btTree(MakeButton(u"btTree"_s, u"Дерево"_s, true)),
      btPack(MakeButton(u"btPack"_s, u"Свернуть мелкие"_s, true)),
      btSec(MakeButton(u"btSec"_s, u"Такты"_s, true)) {
    setObjectName(u"frmProfDlg"_s);
    setWindowTitle(u"Profiller result"_s);
    resize(800, 520);
    auto* btSave = MakeButton(u"btSave"_s, u"Отчёт ..."_s, false);
    auto* btClose = MakeButton(u"btClose"_s, u"Закрыть"_s, false);
    btTree->setChecked(true);
    auto* bar = new QToolBar;
    for (QToolButton* button : {btTree, btPack, btSec, btSave, btClose})
        bar->addWidget(button);
    auto* pages = new QStackedWidget;
    pages->addWidget(cgTree);
    pages->addWidget(cgPlain);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(pages);

    connect(btTree, &QToolButton::toggled, this, [this, pages](bool tree) {
        pages->setCurrentIndex(tree ? 0 : 1);
        btPack->setEnabled(tree);
    });
    connect(btPack, &QToolButton::toggled, this, [this] { FillTree(); });
    connect(btSec, &QToolButton::toggled, this, [this] {
        FillTree();
        FillPlain();
    });
    connect(btSave, &QToolButton::clicked, this, [this] { Guard([this] { SaveReport(); }); });
    connect(btClose, &QToolButton::clicked, this, &QDialog::accept);
    connect(cgTree, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == 0)
            ToggleNode(row);
    });
    cgPlain->horizontalHeader()->setSortIndicatorShown(true);
    connect(cgPlain->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const auto key = [column](const TProfileRow& row) -> QVariant {
            switch (column) {
            case 1:
                return row.Name;
            case 2:
                return row.EntryCount;
            case 3:
            case 4:
                return -row.SelfPercent;
            case 5:
            case 6:
                return -row.TotalPercent;
            default:
                return row.NodeKind;
            }
        };
        std::stable_sort(m_tables.Plain.begin(), m_tables.Plain.end(),
                         [&](const auto& a, const auto& b) {
                             return QVariant::compare(key(a), key(b)) == QPartialOrdering::Less;
                         });
        FillPlain();
    });
    FillTree();
    FillPlain();
}

std::vector<TProfileRow>& TfrmProfDlg::ShownTree() {
    return btPack->isChecked() ? m_tables.Pack : m_tables.Tree;
}

QString TfrmProfDlg::TicksText(qint64 ticks) const {
    if (btSec->isChecked())
        return QString::number(ticks);
    const TTimeValue time = ScaleTicks(ticks);
    return QString::asprintf("%6.0f%s", time.Value, qPrintable(time.Unit)).trimmed();
}

void TfrmProfDlg::ToggleNode(int row) {
    std::vector<TProfileRow>& rows = ShownTree();
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return;
    const quint8 state = DecodeTreeState(rows[row].NodeState, TreePart::NodeState);
    if (state != NodeState::Open && state != NodeState::Closed)
        return;
    std::vector<quint32> words;
    for (const TProfileRow& each : rows)
        words.push_back(each.NodeState);
    SetNodeState(words, row, state == NodeState::Open ? NodeState::Closed : NodeState::Open);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].NodeState = words[i];
    FillTree();
}

void TfrmProfDlg::FillTree() {
    const std::vector<TProfileRow>& rows = ShownTree();
    cgTree->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const TProfileRow& row = rows[i];
        const quint8 state = DecodeTreeState(row.NodeState, TreePart::NodeState);
        const QString mark = state == NodeState::Open     ? u"▾"_s
                             : state == NodeState::Closed ? u"▸"_s
                                                          : u" "_s;
        auto* node = new QTableWidgetItem(QString(row.Level() * 2, u' ') + mark);
        node->setIcon(QIcon::fromTheme(KindIcon(row.NodeKind)));
        cgTree->setItem(i, 0, node);
        FillCells(*cgTree, i, row);
        cgTree->setRowHidden(i, DecodeTreeState(row.NodeState, TreePart::Visible) == 0);
    }
}

void TfrmProfDlg::FillCells(QTableWidget& grid, int index, const TProfileRow& row) const {
    const QString cells[] = {row.Name,
                             QString::number(row.EntryCount),
                             TicksText(row.SelfTicks),
                             QString::number(row.SelfPercent, 'f', 2),
                             TicksText(row.TotalTicks),
                             QString::number(row.TotalPercent, 'f', 2)};
    for (int c = 0; c < 6; ++c)
        grid.setItem(index, c + 1, new QTableWidgetItem(cells[c]));
}

void TfrmProfDlg::FillPlain() {
    cgPlain->setRowCount(static_cast<int>(m_tables.Plain.size()));
    for (int i = 0; i < static_cast<int>(m_tables.Plain.size()); ++i) {
        const TProfileRow& row = m_tables.Plain[i];
        auto* kind = new QTableWidgetItem;
        kind->setIcon(QIcon::fromTheme(KindIcon(row.NodeKind)));
        cgPlain->setItem(i, 0, kind);
        FillCells(*cgPlain, i, row);
    }
}

void TfrmProfDlg::SaveReport() {
    TFileDialog dialog{.title = u"Сохранить отчёт"_s,
                       .filter = u"Текст (*.txt)|*.txt"_s,
                       .defaultExt = u"txt"_s,
                       .stateKey = u"UlxDebug\\ProfilerReport"_s};
    const QString path = dialog.Save();
    if (!path.isEmpty())
        SaveFile(path, ToWin1251(ProfileReport(m_tables)));
}

} // namespace tessara::debugger
