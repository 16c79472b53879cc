#pragma once

#include "platform/api/Matrix.h"
#include "platform/core/Stream.h"
#include "platform/data/StaticSet.h"

#include <QDialog>

namespace tessara {
class TCoolGrid;
class TObjectInspector;
} // namespace tessara

namespace tessara::viewer {

/// A matrix as a read-only grid: the row numbers first, then one column for each of the matrix's,
/// titled by its name above its number.
class TfShowMatrix : public QDialog {
public:
    explicit TfShowMatrix(QWidget* parent = nullptr);
    ~TfShowMatrix() override;

    void Fill(const Ref<IMatrix>& matrix);
    void ShowMatrix(const Ref<IMatrix>& matrix);
    TStaticSet& Data() { return ss; }
    TCoolGrid& Grid() const { return *cgMatrix; }

private:
    TStaticSet ss;
    TCoolGrid* cgMatrix;
};

/// The position and size of a stream, and its bytes saved to a file. The stream stands where it
/// stood once the window has closed.
class TfShowStream : public QDialog {
public:
    explicit TfShowStream(QWidget* parent = nullptr);

    void Fill(const Ref<IStream>& stream);
    void ShowStream(const Ref<IStream>& stream);
    /// Asks for the file and writes the whole stream into it.
    void bSaveToFileClick();
    TObjectInspector& Inspector() const { return *oiStream; }

private:
    TObjectInspector* oiStream;
    Ref<IStream> m_stream;
};

void ShowMatrixObject(const Ref<IUnknown>& object);
void ShowStreamObject(const Ref<IUnknown>& object);

} // namespace tessara::viewer
