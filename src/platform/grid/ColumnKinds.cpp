#include "platform/grid/ColumnKinds.h"

#include "platform/data/Field.h"
#include "platform/grid/CoolGrid.h"
#include "platform/ui/Dialogs.h"

#include <QPixmap>
#include <QPixmapCache>

namespace tessara {
namespace {

constexpr int BevelWidth = 18;
constexpr int ThumbnailSize = 32;
constexpr int DeepestLevel = 63;

QPixmap Thumbnail(const QByteArray& bytes) {
    const QString key = u"grid:%1:%2"_s.arg(bytes.size()).arg(qHash(bytes));
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture) && picture.loadFromData(bytes)) {
        picture = picture.scaled(ThumbnailSize, ThumbnailSize, Qt::KeepAspectRatio,
                                 Qt::SmoothTransformation);
        QPixmapCache::insert(key, picture);
    }
    return picture;
}

} // namespace

TBevelColumn::TBevelColumn(TCoolGrid& grid, const TColumnInfo& info) : TGridColumn(grid, info) {
    SetOptions(coMoving | coRowTitle | coNoCopy);
}

int TBevelColumn::DefaultWidth() const {
    return Title().collapsed ? TGridColumn::DefaultWidth() : BevelWidth;
}

TCheckColumn::TCheckColumn(TCoolGrid& grid, const TColumnInfo& info) : TGridColumn(grid, info) {
    SetEditStyle(ebsCheck, true);
}

TMemoColumn::TMemoColumn(TCoolGrid& grid, const TColumnInfo& info) : TGridColumn(grid, info) {
    SetEditStyle(ebsEllipsis, true);
}

void TMemoColumn::PressEditButton() {
    if (OnEditButtonClick)
        return TGridColumn::PressEditButton();
    if (!Grid().Records().CanModify(mkEdit))
        return ShowText(Caption(), EditText());
    if (const std::optional<QString> text = EnterText(Caption(), EditText())) {
        Grid().Records().EditRecord();
        SetEditText(*text);
        Grid().Notify(gnModified);
    }
}

TBinaryColumn::TBinaryColumn(TCoolGrid& grid, const TColumnInfo& info) : TGridColumn(grid, info) {
    SetReadOnly(true);
}

QString TBinaryColumn::DefaultText() const {
    const TField* field = Field();
    return field && !field->IsNull() ? u"(%1 байт)"_s.arg(field->AsBytes().size()) : QString();
}

void TBitmapColumn::Describe(TCellLook& look) const {
    TBinaryColumn::Describe(look);
    if (const TField* field = Field(); field && !field->IsNull())
        look.icon = Thumbnail(field->AsBytes());
}

TImageColumn::TImageColumn(TCoolGrid& grid, const TColumnInfo& info) : TGridColumn(grid, info) {
    SetReadOnly(true);
}

void TImageColumn::Describe(TCellLook& look) const {
    TGridColumn::Describe(look);
    if (OnGetImageIndex)
        look.icon = m_images.value(OnGetImageIndex());
    else if (const TField* field = Field(); field && !field->IsNull())
        look.icon = m_images.value(field->AsInteger());
}

void TImageColumn::SetImages(const QList<QIcon>& images) {
    m_images = images;
    Invalidate();
}

TImageIndexColumn::TImageIndexColumn(TCoolGrid& grid, const TColumnInfo& info)
    : TImageColumn(grid, info) {
    SetReadOnly(info.readOnly);
}

void TNodeColumn::Describe(TCellLook& look) const {
    TGridColumn::Describe(look);
    look.alignment = Qt::AlignLeft;
    look.level = OnGetLevel ? std::clamp(OnGetLevel(), 0, DeepestLevel) : 0;
    look.node = NodeState();
}

bool TNodeColumn::ToggleNode() {
    const TNodeState state = Grid().Records().Count() > 0 ? NodeState() : nsNone;
    if (state != nsOpen && state != nsClosed)
        return false;
    Fire(OnSetNodeState, state == nsOpen ? nsClosed : nsOpen);
    Invalidate();
    return true;
}

} // namespace tessara
