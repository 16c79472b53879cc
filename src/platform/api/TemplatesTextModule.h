#pragma once

#include "platform/com/Members.h"
#include "platform/com/Proxy.h"

namespace tessara {

/// A template that a host program hands to an editor as text instead of a file. The host
/// implements it; the editor reads Text, Caption and ReadOnly and puts Text back on saving. The
/// module may live in the host's process: the editor then calls it across, by member number.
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

    static const TInterfaceInfo& Members() {
        using I = ITemplatesTextModule;
        static const auto table = MemberTable<I>({
            Property(1, u"Text", &I::Text, &I::SetText),
            Property(2, u"Caption", &I::Caption, &I::SetCaption),
            Property(3, u"ReadOnly", &I::ReadOnly, &I::SetReadOnly),
        });
        return table;
    }
};

class TTemplatesTextModuleProxy : public TProxy<ITemplatesTextModule> {
    using I = ITemplatesTextModule;

public:
    QString Text() override { return Call(&I::Text); }
    void SetText(const QString& value) override { Call(&I::SetText, value); }
    QString Caption() override { return Call(&I::Caption); }
    void SetCaption(const QString& value) override { Call(&I::SetCaption, value); }
    bool ReadOnly() override { return Call(&I::ReadOnly); }
    void SetReadOnly(bool value) override { Call(&I::SetReadOnly, value); }
};
inline const TRemoteInterface<TTemplatesTextModuleProxy> TemplatesTextModuleRemoting;

} // namespace tessara
