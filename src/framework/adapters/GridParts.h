#pragma once

#include "platform/com/rtti/Persistent.h"
#include "platform/grid/CoolGrid.h"

#include <QIcon>
#include <QPointer>

// Objects that scripts see in a grid: its images, fonts and dimensions, and the settings that
// only scripts use.
namespace tessara {

/// A list of pictures, for scripts and the columns that show them.
class TImageList : public QObject {
public:
    explicit TImageList(QObject* owner = nullptr) : QObject(owner) {}

    virtual QList<QIcon> Images() const { return m_images; }
    virtual void SetImages(const QList<QIcon>& images) { m_images = images; }

private:
    QList<QIcon> m_images;
};

/// The pictures of a grid's records: they belong to the grid's dimensions.
class TRecordImages : public TImageList {
public:
    explicit TRecordImages(TCoolGrid& grid) : TImageList(&grid), m_grid(grid) {}

    QList<QIcon> Images() const override { return m_grid.Dimensions().recordImages; }
    void SetImages(const QList<QIcon>& images) override {
        m_grid.ChangeDimensions().recordImages = images;
    }

private:
    TCoolGrid& m_grid;
};

/// A font of a widget, or of a grid's titles, with its name, size and style as properties.
class TFontPart : public TPersistent {
public:
    using Reader = std::function<QFont()>;
    using Writer = std::function<void(const QFont&)>;

    TFontPart(Reader read, Writer write) : m_read(std::move(read)), m_write(std::move(write)) {}

    QFont Font() const { return m_read(); }
    void SetFont(const QFont& font) { m_write(font); }

    QString Name() const { return Font().family(); }
    void SetName(const QString& name) {
        Change([&](QFont& font) { font.setFamily(name); });
    }
    int Size() const { return Font().pointSize(); }
    void SetSize(int size) {
        Change([&](QFont& font) { font.setPointSize(std::max(size, 1)); });
    }
    bool Bold() const { return Font().bold(); }
    void SetBold(bool on) {
        Change([&](QFont& font) { font.setBold(on); });
    }
    bool Italic() const { return Font().italic(); }
    void SetItalic(bool on) {
        Change([&](QFont& font) { font.setItalic(on); });
    }
    bool Underline() const { return Font().underline(); }
    void SetUnderline(bool on) {
        Change([&](QFont& font) { font.setUnderline(on); });
    }

private:
    void Change(const std::function<void(QFont&)>& change) {
        QFont font = Font();
        change(font);
        SetFont(font);
    }

    Reader m_read;
    Writer m_write;
};

/// The dimensions of a grid, as an object.
class TGridDimensionsPart : public TPersistent {
public:
    explicit TGridDimensionsPart(TCoolGrid& grid) : m_grid(grid) {}

    TCoolGrid& Grid() const { return m_grid; }
    const TGridDimensions& Value() const { return m_grid.Dimensions(); }
    TGridDimensions& Change() const { return m_grid.ChangeDimensions(); }

private:
    TCoolGrid& m_grid;
};

/// What scripts set on a grid that the grid itself does not use. References to other objects
/// become none when those go.
class TGridScriptState : public TPersistent {
public:
    bool flag = false;
    int byte1 = 0;
    int byte2 = 0;
    int markerSize = 0;
    bool updatesPending = false;
    QPointer<QWidget> inplaceControl;
    QPointer<QWidget> firstControl;
    QPointer<QWidget> secondControl;
    QPointer<TImageList> buttonImages;
    QList<int> imageMapping;
    QHash<int, QString> mappedImages;
};

/// A colour as scripts give it: red in the low byte, then green and blue. No colour reads as 0.
QColor ColorOfNumber(quint32 color);
quint32 NumberOfColor(const QColor& color);

/// The same parts are given out again while their grid lives.
TImageList& RecordImagesOf(TCoolGrid& grid);
TFontPart& FontOf(TCoolGrid& grid, int which);
TGridDimensionsPart& DimensionsOf(TCoolGrid& grid);
TGridScriptState& ScriptStateOf(TCoolGrid& grid);

} // namespace tessara
