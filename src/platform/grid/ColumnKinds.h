#pragma once

#include "platform/grid/GridColumn.h"

namespace tessara {

/// A narrow column without values that carries a title over its sub-columns.
class TBevelColumn : public TGridColumn {
public:
    TBevelColumn(TCoolGrid& grid, const TColumnInfo& info);
    TColumnKind Kind() const override { return TColumnKind::Bevel; }

protected:
    int DefaultWidth() const override;
};

/// A check box; it has a text only when `OnGetText` gives one.
class TCheckColumn : public TGridColumn {
public:
    TCheckColumn(TCoolGrid& grid, const TColumnInfo& info);
    TColumnKind Kind() const override { return TColumnKind::Check; }
    Qt::Alignment Alignment() const override {
        return OnGetText ? Qt::AlignLeft : Qt::AlignHCenter;
    }

protected:
    QString DefaultText() const override { return {}; }
};

/// A long text, whose "..." button opens it in a dialog.
class TMemoColumn : public TGridColumn {
public:
    TMemoColumn(TCoolGrid& grid, const TColumnInfo& info);
    TColumnKind Kind() const override { return TColumnKind::Memo; }
    void PressEditButton() override;
};

/// Bytes; shows how many there are.
class TBinaryColumn : public TGridColumn {
public:
    TBinaryColumn(TCoolGrid& grid, const TColumnInfo& info);
    TColumnKind Kind() const override { return TColumnKind::Binary; }

protected:
    QString DefaultText() const override;
};

/// A picture that the field holds as bytes.
class TBitmapColumn : public TBinaryColumn {
public:
    using TBinaryColumn::TBinaryColumn;
    TColumnKind Kind() const override { return TColumnKind::Bitmap; }
    void Describe(TCellLook& look) const override;
};

/// The picture that the field's number, or `OnGetImageIndex`, picks from a list.
class TImageColumn : public TGridColumn {
public:
    TImageColumn(TCoolGrid& grid, const TColumnInfo& info);
    TColumnKind Kind() const override { return TColumnKind::Image; }
    Qt::Alignment Alignment() const override { return Qt::AlignHCenter; }
    void Describe(TCellLook& look) const override;
    void SetImages(const QList<QIcon>& images);

    std::function<int()> OnGetImageIndex;

protected:
    QString DefaultText() const override { return {}; }

private:
    QList<QIcon> m_images;
};

/// The picture together with its number, which can be typed.
class TImageIndexColumn : public TImageColumn {
public:
    TImageIndexColumn(TCoolGrid& grid, const TColumnInfo& info);
    TColumnKind Kind() const override { return TColumnKind::ImageIndex; }
    Qt::Alignment Alignment() const override { return Qt::AlignLeft; }

protected:
    QString DefaultText() const override { return TEditItem::ViewText(); }
};

/// Draws the records as a tree. Hiding the records of a closed node is up to `OnSetNodeState`.
class TNodeColumn : public TGridColumn {
public:
    using TGridColumn::TGridColumn;
    TColumnKind Kind() const override { return TColumnKind::Node; }
    void Describe(TCellLook& look) const override;
    TNodeState NodeState() const { return OnGetNodeState ? OnGetNodeState() : nsNone; }
    /// Opens the current record's node when it is closed, and the reverse. False when it is no
    /// node.
    bool ToggleNode();

    std::function<int()> OnGetLevel;
    std::function<TNodeState()> OnGetNodeState;
    Event<TNodeState /*state*/> OnSetNodeState;
};

} // namespace tessara
