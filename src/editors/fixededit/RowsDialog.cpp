#include "editors/fixededit/RowsDialog.h"

#include "editors/fixededit/StaticTmpEditor.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Layouts.h"
#include "templates/StubMatrix.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>

namespace tessara::fixededit {
namespace {

constexpr int PlusColumn = 1;
constexpr int MinusColumn = 2;
constexpr int FirstValueColumn = 3;

QString CellText(const Variant& value) {
    return value.ToString().split(u'~').join(u"\\n"_s);
}

} // namespace

QString BuildRowsExpression(const std::vector<int>& signs) {
    QString text;
    for (int first = 0; first < int(signs.size());) {
        int last = first;
        while (last + 1 < int(signs.size()) && signs[last + 1] == signs[first])
            ++last;
        if (signs[first] != 0) {
            if (signs[first] < 0 || !text.isEmpty())
                text += signs[first] < 0 ? u'-' : u'+';
            text += last > first ? u"%1:%2"_s.arg(first).arg(last) : QString::number(first);
        }
        first = last + 1;
    }
    return text;
}

TMultiRowRoundDlg::TMultiRowRoundDlg(TStaticTmpEditor& editor)
    : QDialog(&editor), m_editor(editor), m_tree(&editor), cgRound(new QTableWidget(this)) {
    setObjectName(u"MultiRowRoundDlg"_s);
    setWindowTitle(u"Выбор строк из которых складывается сумма"_s);
    cgRound->setObjectName(u"cgRound"_s);
    cgRound->verticalHeader()->hide();
    cgRound->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(u"OK"_s);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"Отмена"_s);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QObject::connect(cgRound, &QTableWidget::itemChanged, this,
                     [this](QTableWidgetItem* item) { SignChanged(item->row(), item->column()); });
    Column{LayoutItem(cgRound).Grow(), buttons}.AttachTo(this);
    resize(640, 420);
    auto* saver = new TFormSaver(this, u"Software\\tovena\\Tessara\\FixedEdit\\RoundCheckerDlg"_s,
                                 foPlacement | foSaveSplitters);
    saver->Load();
}

bool TMultiRowRoundDlg::Execute(QString& expression, int row) {
    Fill(row);
    if (exec() != QDialog::Accepted)
        return false;
    std::vector<int> signs(cgRound->rowCount(), 0);
    for (int k = 0; k < cgRound->rowCount(); ++k) {
        if (cgRound->item(k, MinusColumn)->checkState() == Qt::Checked)
            signs[k] = -1;
        else if (cgRound->item(k, PlusColumn)->checkState() == Qt::Checked)
            signs[k] = 1;
    }
    expression = BuildRowsExpression(signs);
    return true;
}

void TMultiRowRoundDlg::Fill(int row) {
    m_filling = true;
    m_row = row;
    const std::vector<RowSign> signs = m_tree.GetRowSigns(row);
    const Ref<ITableInfoX> columns = m_editor.Page()->Table();
    cgRound->clear();
    cgRound->setRowCount(int(signs.size()));
    cgRound->setColumnCount(FirstValueColumn + columns->Count());
    QStringList titles{u"№"_s, u"+"_s, u"-"_s};
    for (const Ref<IColumnInfoX>& column : columns->Items())
        titles.append(column->Caption().isEmpty() ? column->Name() : column->Caption());
    cgRound->setHorizontalHeaderLabels(titles);
    for (int k = 0; k < int(signs.size()); ++k) {
        const bool readOnly = signs[k] == RowTaken;
        auto* number = new QTableWidgetItem(QString::number(k));
        number->setFlags(Qt::ItemIsEnabled);
        number->setForeground(palette().highlight());
        cgRound->setItem(k, 0, number);
        for (const int column : {PlusColumn, MinusColumn}) {
            auto* box = new QTableWidgetItem;
            box->setFlags(readOnly ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            const bool ticked = (column == PlusColumn && signs[k] == RowAdded) ||
                                (column == MinusColumn && signs[k] == RowSubtracted);
            box->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
            cgRound->setItem(k, column, box);
        }
        for (int c = 0; c < columns->Count(); ++c) {
            const Variant value = m_editor.GetStubValue(k, c);
            auto* cell = new QTableWidgetItem(CellText(value));
            cell->setToolTip(value.ToString());
            cell->setFlags(readOnly ? Qt::NoItemFlags : Qt::ItemIsEnabled);
            if (k == row)
                cell->setBackground(palette().button());
            cgRound->setItem(k, FirstValueColumn + c, cell);
        }
        PaintSign(k);
    }
    cgRound->resizeColumnsToContents();
    if (row >= 0 && row < cgRound->rowCount())
        cgRound->setCurrentCell(row, 0);
    m_filling = false;
}

void TMultiRowRoundDlg::SignChanged(int row, int column) {
    if (m_filling || (column != PlusColumn && column != MinusColumn))
        return;
    QTableWidgetItem* changed = cgRound->item(row, column);
    QTableWidgetItem* other = cgRound->item(row, column == PlusColumn ? MinusColumn : PlusColumn);
    if (!changed || !other)
        return;
    m_filling = true;
    if (changed->checkState() == Qt::Checked)
        other->setCheckState(Qt::Unchecked);
    PaintSign(row);
    m_filling = false;
}

void TMultiRowRoundDlg::PaintSign(int row) {
    const bool plus = cgRound->item(row, PlusColumn)->checkState() == Qt::Checked;
    const bool minus = cgRound->item(row, MinusColumn)->checkState() == Qt::Checked;
    for (int c = FirstValueColumn; c < cgRound->columnCount(); ++c) {
        QTableWidgetItem* cell = cgRound->item(row, c);
        if (plus || minus)
            cell->setForeground(plus ? QColor(Qt::red) : QColor(Qt::blue));
        else
            cell->setData(Qt::ForegroundRole, {});
        QFont font = cell->font();
        font.setBold(plus || minus || row == m_row);
        cell->setFont(font);
    }
}

} // namespace tessara::fixededit
