#pragma once

#include "framework/adapters/ControlAdapter.h"
#include "framework/adapters/GridParts.h"

namespace tessara {

/// An image list for scripts; pictures travel as streams that hold image files.
class TImageListAdapter : public Automates<TComponentAdapter, IImageList> {
public:
    int AddMasked(const Ref<IUnknown>& image, int maskColor) override;
    int Add(const Ref<IUnknown>& image, const Ref<IUnknown>& mask) override;
    int AddIcon(const Ref<IUnknown>& icon) override;
    void AddImages(const Ref<IUnknown>& source) override;
    void Assign(const Ref<IUnknown>& source) override;
    void Clear() override { List().SetImages({}); }
    void Delete(int index) override;
    void Draw(Any, Any, Any, Any) override { List(); }
    void GetBitmap(int index, const Ref<IUnknown>& stream) override;
    void Insert(Any, Any, Any) override { List(); }
    void InsertIcon(Any, Any) override { List(); }
    void InsertMasked(Any, Any, Any) override { List(); }
    void Move(int curIndex, int newIndex) override;
    void Replace(Any, Any, Any) override { List(); }
    void ReplaceIcon(Any, Any) override { List(); }
    void ReplaceMasked(Any, Any, Any) override { List(); }

private:
    TImageList& List() const { return Object<TImageList>(); }
    int Append(const QIcon& icon);
};

} // namespace tessara
