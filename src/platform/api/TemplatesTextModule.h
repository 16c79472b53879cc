#pragma once

#include "platform/core/Unknown.h"

namespace tessara {

/// A template that a host program hands to an editor as text instead of a file. The host
/// implements it; the editor reads Text, Caption and ReadOnly and puts Text back on saving.
class ITemplatesTextModule : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{5C2E8B31-0F6A-4D27-9B84-3E71A6C0D952}";

    /// The whole template, in the form that a template collection reads and writes as text.
    virtual QString Text() = 0;
    virtual void SetText(const QString& value) = 0;
    /// Shown as the file name and in the window's title.
    virtual QString Caption() = 0;
    virtual void SetCaption(const QString& value) = 0;
    /// The host forbids changes.
    virtual bool ReadOnly() = 0;
    virtual void SetReadOnly(bool value) = 0;
};

} // namespace tessara
