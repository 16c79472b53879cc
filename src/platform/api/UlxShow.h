#pragma once

#include "platform/core/Unknown.h"

namespace tessara {

/// The viewer of the objects that scripts work with. Its windows are modal.
class IUlxShow : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3B7E5A10-92C4-4D6F-8E23-71A0C5D9F648}";

    virtual void Show(const Ref<IUnknown>& object) = 0;
    virtual bool IsEqual(const Ref<IUnknown>& first, const Ref<IUnknown>& second) = 0;
    virtual void ShowDifferences(const Ref<IUnknown>& first, const Ref<IUnknown>& second,
                                 int sorted) = 0;
    virtual bool IsEqualExcept(const Ref<IUnknown>& first, const Ref<IUnknown>& second,
                               const QString& fieldsNotCompared) = 0;
    virtual void ShowDifferencesExcept(const Ref<IUnknown>& first, const Ref<IUnknown>& second,
                                       int sorted, const QString& fieldsNotCompared) = 0;
};

inline constexpr Guid CLASS_UlxShow = IUlxShow::Iid;

} // namespace tessara
