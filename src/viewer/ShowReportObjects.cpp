#include "viewer/ShowReportObjects.h"

#include "platform/data/TextFields.h"
#include "platform/grid/CoolGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "viewer/AskAgain.h"
#include "viewer/model/ReportObjectText.h"

#include <QListWidget>
#include <QPushButton>

namespace tessara::viewer {
namespace {

/// Where a stratum's cells are shown, in characters; longer values are shown whole all the same.
constexpr int CellWidth = 15;
constexpr int TwoColumnSize = 50;

QPushButton* OkButton(QDialog* dialog) {
    auto* button = Make<QPushButton>(u"bOK", u"OK"_s);
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    return button;
}

TCoolGrid* ReadOnlyGrid(QStringView name, TStaticSet& data) {
    auto* grid = Make<TCoolGrid>(name);
    grid->SetDataSet(&data);
    grid->SetReadOnly(true);
    return grid;
}

} // namespace

TfShowZorStratum::TfShowZorStratum(QWidget* parent)
    : QDialog(parent), cgZorStratum(ReadOnlyGrid(u"cgZorStratum", ssZorStratum)) {
    setObjectName(u"fShowZorStratum"_s);
    ssZorStratum.setObjectName(u"ssZorStratum"_s);
    Column{LayoutItem(cgZorStratum).Grow(), Row{Stretch{}, OkButton(this)}}.AttachTo(this);
    resize(600, 400);
}

TfShowZorStratum::~TfShowZorStratum() {
    delete cgZorStratum;
}

void TfShowZorStratum::Fill(const Ref<IZorStratum>& stratum) {
    setWindowTitle(u"Слой - \"%1\""_s.arg(stratum->Name()));
    ssZorStratum.Close();
    ssZorStratum.DestroyFields();
    const int columns = stratum->ColumnCount();
    for (int column = 0; column < columns; ++column) {
        const QString name = stratum->ColumnName(column);
        auto& field = ssZorStratum.AddField<TStringField>(u"Column_%1"_s.arg(column), CellWidth);
        field.SetDisplayLabel(name.isEmpty() ? u"Column_%1"_s.arg(column) : name);
        field.SetDisplayWidth(CellWidth);
    }
    ssZorStratum.Open();
    const int rows = stratum->RowCount();
    int row = 0;
    ssZorStratum.LoadRecords([&] {
        if (row == rows)
            return false;
        for (int column = 0; column < columns; ++column)
            ssZorStratum.Fields()[column].SetAsString(
                CellText(stratum->CellType(row, column), stratum->Value(row, column)));
        ++row;
        return true;
    });
    ssZorStratum.First();
}

void TfShowZorStratum::ShowStratum(const Ref<IZorStratum>& stratum) {
    Fill(stratum);
    exec();
}

TfShowZorSheet::TfShowZorSheet(QWidget* parent)
    : QDialog(parent), lbZorSheet(Make<QListWidget>(u"lbZorSheet")) {
    setObjectName(u"fShowZorSheet"_s);
    setWindowTitle(u"Слои"_s);
    connect(lbZorSheet, &QListWidget::itemDoubleClicked, this,
            [this] { Guard([this] { OpenStratum(lbZorSheet->currentRow()); }); });
    Column{LayoutItem(lbZorSheet).Grow(), Row{Stretch{}, OkButton(this)}}.AttachTo(this);
    resize(320, 360);
}

void TfShowZorSheet::Fill(const Ref<IZorSheet>& sheet) {
    m_sheet = sheet;
    lbZorSheet->clear();
    const int count = sheet->Count();
    for (int i = 0; i < count; ++i)
        lbZorSheet->addItem(sheet->Item(i)->Name());
}

void TfShowZorSheet::ShowSheet(const Ref<IZorSheet>& sheet) {
    Fill(sheet);
    exec();
}

void TfShowZorSheet::OpenStratum(int row) {
    if (!m_sheet || row < 0 || row >= m_sheet->Count())
        return;
    TfShowZorStratum window(this);
    window.ShowStratum(m_sheet->Item(row));
}

TTwoColumnViewer::TTwoColumnViewer(const QString& name, const QString& gridName,
                                   const QString& dataName, const QString& first,
                                   const QString& firstTitle, const QString& second,
                                   const QString& secondTitle, QWidget* parent)
    : QDialog(parent) {
    setObjectName(u"fShow"_s + name);
    m_data.setObjectName(dataName);
    m_data.AddField<TStringField>(first, TwoColumnSize).SetDisplayLabel(firstTitle);
    m_data.AddField<TStringField>(second, TwoColumnSize).SetDisplayLabel(secondTitle);
    m_grid = ReadOnlyGrid(gridName, m_data);
    m_grid->SetOptions(DefaultGridOptions | goStretchLast);
    Column{LayoutItem(m_grid).Grow(), Row{Stretch{}, OkButton(this)}}.AttachTo(this);
    resize(640, 360);
}

TTwoColumnViewer::~TTwoColumnViewer() {
    delete m_grid;
}

void TTwoColumnViewer::Begin() {
    m_data.Close();
    m_data.Open();
}

void TTwoColumnViewer::AddRow(const QString& first, const QString& second) {
    m_data.AppendRecord({first, second});
}

TfShowZorIndex::TfShowZorIndex(QWidget* parent)
    : TTwoColumnViewer(u"ZorIndex"_s, u"cgZorIndex"_s, u"ssZorIndex"_s, u"IndexValue"_s,
                       u"Значение индекса"_s, u"IndexType"_s, u"Тип индекса"_s, parent) {
    setWindowTitle(u"Индекс"_s);
}

void TfShowZorIndex::Fill(const Ref<IZorIndex>& index) {
    Begin();
    const int count = index->Count();
    for (int i = 0; i < count; ++i) {
        const int type = index->CellType(i);
        AddRow(CellText(type, index->Value(i)), CellTypeName(type));
    }
    Data().First();
}

void TfShowZorIndex::ShowIndex(const Ref<IZorIndex>& index) {
    Fill(index);
    exec();
}

TfShowTempParamsX::TfShowTempParamsX(QWidget* parent)
    : TTwoColumnViewer(u"TempParamsX"_s, u"cgTempParamsX"_s, u"ssTempParamsX"_s, u"Params"_s,
                       u"Параметры"_s, u"Position"_s, u"Размещение"_s, parent) {
    setWindowTitle(u"Показать параметры шаблона"_s);
}

void TfShowTempParamsX::Fill(const Ref<ITempParamsX>& params) {
    Begin();
    const int count = params->Count();
    for (int i = 0; i < count; ++i)
        AddRow(params->Name(i), ParamPlacement(params->Flags(i)));
    Data().First();
}

void TfShowTempParamsX::ShowParams(const Ref<ITempParamsX>& params) {
    Fill(params);
    exec();
}

void ShowSheetObject(const Ref<IUnknown>& object) {
    const auto sheet = AskAgain<IZorSheet>(object, u"Не могу получить IZorSheet"_s);
    TfShowZorSheet window;
    window.ShowSheet(sheet);
}

void ShowStratumObject(const Ref<IUnknown>& object) {
    const auto stratum = AskAgain<IZorStratum>(object, u"Не могу получить IZorStratum"_s);
    TfShowZorStratum window;
    window.ShowStratum(stratum);
}

void ShowIndexObject(const Ref<IUnknown>& object) {
    const auto index = AskAgain<IZorIndex>(object, u"Не могу получить IZorIndex"_s);
    TfShowZorIndex window;
    window.ShowIndex(index);
}

void ShowParamsObject(const Ref<IUnknown>& object) {
    const auto params = AskAgain<ITempParamsX>(object, u"Не могу получить ITempParamsX"_s);
    TfShowTempParamsX window;
    window.ShowParams(params);
}

} // namespace tessara::viewer
