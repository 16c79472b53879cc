#include "viewer/ShowMatrix.h"

#include "platform/core/Files.h"
#include "platform/data/TextFields.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridToolButton.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "viewer/AskAgain.h"

#include <QApplication>
#include <QPalette>
#include <QPushButton>

namespace tessara::viewer {
namespace {

constexpr int MatrixFieldSize = 1024;
constexpr int MatrixFieldWidth = 50;
constexpr int RowNumberWidth = 30;

} // namespace

TfShowMatrix::TfShowMatrix(QWidget* parent)
    : QDialog(parent), cgMatrix(Make<TCoolGrid>(u"cgMatrix")) {
    setObjectName(u"fShowMatrix"_s);
    setWindowTitle(u"IMatrix"_s);
    ss.setObjectName(u"ss"_s);
    cgMatrix->SetDataSet(&ss);
    cgMatrix->SetReadOnly(true);
    auto* gtbRotate = Make<TGridToolButton>(u"gtbRotate", TGridTool::Rotation, cgMatrix);
    auto* bOK = Make<QPushButton>(u"bOK", u"Закрыть"_s);
    bOK->setDefault(true);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    Column{Row{gtbRotate, Stretch{}}, LayoutItem(cgMatrix).Grow(), Row{Stretch{}, bOK}}.AttachTo(
        this);
    resize(640, 420);
}

TfShowMatrix::~TfShowMatrix() {
    delete cgMatrix;
}

void TfShowMatrix::Fill(const Ref<IMatrix>& matrix) {
    const int firstColumn = matrix->FirstColumn();
    const int lastColumn = matrix->LastColumn();
    ss.Close();
    ss.DestroyFields();
    ss.AddField<TStringField>(u"Row"_s, MatrixFieldSize).SetDisplayWidth(MatrixFieldWidth);
    for (int column = firstColumn; column <= lastColumn; ++column)
        ss.AddField<TStringField>(u"Col%1"_s.arg(column - firstColumn), MatrixFieldSize)
            .SetDisplayWidth(MatrixFieldWidth);
    ss.Open();

    cgMatrix->Columns().Clear();
    TGridColumn& rowColumn = cgMatrix->Columns().Add(
        {.fieldName = u"Row"_s, .caption = QString(), .width = RowNumberWidth, .fixed = true});
    rowColumn.SetColor(QApplication::palette().color(QPalette::Button));
    for (int column = firstColumn; column <= lastColumn; ++column) {
        TGridColumn& shown =
            cgMatrix->Columns().Add({.fieldName = u"Col%1"_s.arg(column - firstColumn),
                                     .caption = matrix->ColumnName(column)});
        shown.ChangeTitle().subCaption = QString::number(column);
    }
    cgMatrix->ChangeDimensions().bottomTitleSize = 18;

    TUpdateScope held(ss);
    const int firstRow = matrix->FirstRow();
    const int lastRow = matrix->LastRow();
    int row = firstRow;
    ss.LoadRecords([&] {
        if (row > lastRow)
            return false;
        ss.Fields()[0].SetAsString(QString::number(row));
        for (int column = firstColumn; column <= lastColumn; ++column)
            ss.Fields()[column - firstColumn + 1].SetAsString(matrix->CellText(row, column));
        ++row;
        return true;
    });
    ss.First();
}

void TfShowMatrix::ShowMatrix(const Ref<IMatrix>& matrix) {
    Fill(matrix);
    exec();
}

TfShowStream::TfShowStream(QWidget* parent)
    : QDialog(parent), oiStream(Make<TObjectInspector>(u"oiStream")) {
    setObjectName(u"fShowStream"_s);
    setWindowTitle(u"IStream"_s);
    for (const QString& name : {u"Position"_s, u"Size"_s})
        oiStream->Add({.name = name, .tab = name, .readOnly = true});
    auto* bSaveToFile = Make<QPushButton>(u"bSaveToFile", u"Сохранить в файл"_s);
    connect(bSaveToFile, &QPushButton::clicked, this,
            [this] { Guard([this] { bSaveToFileClick(); }); });
    bSaveToFile->setAutoDefault(false);
    Column{LayoutItem(oiStream).Grow(), Row{bSaveToFile, Stretch{}, CloseButton{}}}.AttachTo(this);
    resize(320, 180);
}

void TfShowStream::Fill(const Ref<IStream>& stream) {
    m_stream = stream;
    const TStream& data = stream->Data();
    oiStream->PropByTab(u"Position"_s).SetValue(QString::number(data.Position()));
    oiStream->PropByTab(u"Size"_s).SetValue(QString::number(data.Size()));
}

void TfShowStream::ShowStream(const Ref<IStream>& stream) {
    const qint64 position = stream->Data().Position();
    Fill(stream);
    exec();
    stream->Data().Seek(position);
}

void TfShowStream::bSaveToFileClick() {
    TFileDialog dialog{.stateKey = u"UlxShow\\SaveStream"_s};
    const QString fileName = dialog.Save();
    if (fileName.isEmpty() || !m_stream)
        return;
    TStream& data = m_stream->Data();
    data.Seek(0);
    SaveFile(fileName, data.Bytes());
}

void ShowMatrixObject(const Ref<IUnknown>& object) {
    const auto matrix = AskAgain<IMatrix>(object, u"Не могу получить IMatrix"_s);
    TfShowMatrix window;
    window.ShowMatrix(matrix);
}

void ShowStreamObject(const Ref<IUnknown>& object) {
    const auto stream = AskAgain<IStream>(object, u"Не могу получить IStream"_s);
    TfShowStream window;
    window.ShowStream(stream);
}

} // namespace tessara::viewer
