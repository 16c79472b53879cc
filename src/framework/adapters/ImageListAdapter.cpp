#include "framework/adapters/ImageListAdapter.h"

#include "platform/com/Members.h"

#include <QBuffer>
#include <QImageReader>

namespace tessara {
namespace {

QImage ImageOf(const Ref<IUnknown>& intf) {
    const Ref<IStream> stream = As<IStream>(intf);
    if (!stream)
        throw Exception(u"Интерфейс IStream не поддерживается"_s, HResult::NoInterface);
    TStream& data = stream->Data();
    if (data.AtEnd())
        data.Seek(0);
    QImage image;
    if (!image.loadFromData(data.Bytes().mid(data.Position())))
        throw Exception(u"Поток не содержит изображения"_s);
    data.Seek(data.Size());
    return image;
}

} // namespace

int TImageListAdapter::Append(const QIcon& icon) {
    QList<QIcon> images = List().Images();
    images << icon;
    List().SetImages(images);
    return int(images.size()) - 1;
}

int TImageListAdapter::AddMasked(const Ref<IUnknown>& image, int maskColor) {
    List();
    QPixmap pixmap = QPixmap::fromImage(ImageOf(image));
    pixmap.setMask(pixmap.createMaskFromColor(ColorOfNumber(quint32(maskColor))));
    return Append(QIcon(pixmap));
}

int TImageListAdapter::Add(const Ref<IUnknown>& image, const Ref<IUnknown>& mask) {
    List();
    QPixmap pixmap = QPixmap::fromImage(ImageOf(image));
    if (mask)
        pixmap.setMask(QBitmap::fromImage(ImageOf(mask).createHeuristicMask()));
    return Append(QIcon(pixmap));
}

int TImageListAdapter::AddIcon(const Ref<IUnknown>& icon) {
    List();
    return Append(QIcon(QPixmap::fromImage(ImageOf(icon))));
}

void TImageListAdapter::AddImages(const Ref<IUnknown>& source) {
    TImageList& list = List();
    CheckAdapterClass(source.Get(), u"TImageList"_s);
    list.SetImages(list.Images() + AdaptedAs<TImageList>(source.Get(), u"TImageList"_s)->Images());
}

void TImageListAdapter::Assign(const Ref<IUnknown>& source) {
    TImageList& list = List();
    list.SetImages(AssignSource<TImageList>(source, u"TImageList"_s).Images());
}

void TImageListAdapter::Delete(int index) {
    QList<QIcon> images = List().Images();
    CheckIndex(index, images.size());
    images.removeAt(index);
    List().SetImages(images);
}

void TImageListAdapter::GetBitmap(int index, const Ref<IUnknown>& stream) {
    const QList<QIcon> images = List().Images();
    CheckIndex(index, images.size());
    const Ref<IStream> target = As<IStream>(stream);
    if (!target)
        return;
    const QIcon& icon = images[index];
    const QList<QSize> sizes = icon.availableSizes();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    icon.pixmap(sizes.isEmpty() ? QSize(16, 16) : sizes.first()).save(&buffer, "BMP");
    target->Data().WriteBytes(bytes);
}

void TImageListAdapter::Move(int curIndex, int newIndex) {
    QList<QIcon> images = List().Images();
    CheckIndex(curIndex, images.size());
    CheckIndex(newIndex, images.size());
    images.move(curIndex, newIndex);
    List().SetImages(images);
}

// Member table

const TInterfaceInfo& IImageList::Members() {
    using I = IImageList;
    static const auto table = MemberTable<I>({
        Method(101, u"AddMasked", &I::AddMasked, u"Image, MaskColor"),
        Method(102, u"Add", &I::Add, u"Image, Mask"),
        Method(103, u"AddIcon", &I::AddIcon, u"Icon"),
        Method(104, u"AddImages", &I::AddImages, u"Source"),
        Method(105, u"Assign", &I::Assign, u"Source"),
        Method(106, u"Clear", &I::Clear),
        Method(107, u"Delete", &I::Delete, u"Index"),
        Method(108, u"Draw", &I::Draw, u"Canvas, X, Y, Index"),
        Method(109, u"GetBitmap", &I::GetBitmap, u"Index, Stream"),
        Method(110, u"Insert", &I::Insert, u"Index, Image, Mask"),
        Method(111, u"InsertIcon", &I::InsertIcon, u"Index, Icon"),
        Method(112, u"InsertMasked", &I::InsertMasked, u"Index, Image, MaskColor"),
        Method(113, u"Move", &I::Move, u"CurIndex, NewIndex"),
        Method(114, u"Replace", &I::Replace, u"Index, Image, Mask"),
        Method(115, u"ReplaceIcon", &I::ReplaceIcon, u"Index, Icon"),
        Method(116, u"ReplaceMasked", &I::ReplaceMasked, u"Index, Image, MaskColor"),
    });
    return table;
}

} // namespace tessara
