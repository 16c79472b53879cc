#pragma once

#include "framework/ActiveXControl.h"
#include "platform/api/HostServices.h"
#include "platform/com/Members.h"

class QTreeWidget;

namespace tessara::host {

class IHostScriptReports : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{3F7A9D2D-8D24-4B6E-A153-2E9C47D0B8F6}";

    /// The page whose reports are shown.
    virtual int Page() = 0;
    /// How many reports and groups the page has.
    virtual int Count() = 0;

    static const TInterfaceInfo& Members() {
        static const auto table = MemberTable<IHostScriptReports>({
            Property(1, u"Page", &IHostScriptReports::Page),
            Property(2, u"Count", &IHostScriptReports::Count),
        });
        return table;
    }
};

/// The host's script-report object: the reports that the configuration lays on a page, each
/// group a heading over the reports that follow it. The host runs no reports, so the list is only
/// shown.
class TScriptReports : public Automates<TActiveXControl, IHostScriptReports> {
public:
    TScriptReports(const Ref<IConfigStore>& store, int page);
    ~TScriptReports() override;

    int Page() override { return m_page; }
    int Count() override { return m_count; }

protected:
    QWidget& Widget() override { return *m_widget; }

private:
    int m_page;
    int m_count = 0;
    std::unique_ptr<QWidget> m_widget;
};

} // namespace tessara::host
