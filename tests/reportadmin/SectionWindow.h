#pragma once

#include "host/client/MainWindow.h"
#include "host/client/PageView.h"
#include "platform/core/Files.h"
#include "reportadmin/ReportAdmin.h"
#include "support/WindowTest.h"

namespace tessara::test {

/// The report administrator on its page of the host's window, over the seeded store.
class SectionWindowTest : public WindowTest {
protected:
    static constexpr int AdminPage = 4;

    std::unique_ptr<host::TZepHostWindow> window;
    reportadmin::TaxReportAdm* section = nullptr;
    /// The template root, with "/".
    QString root;

    void Open() {
        window = std::make_unique<host::TZepHostWindow>();
        Activate(*window);
        ASSERT_TRUE(window->ShowPage(AdminPage));
        Settle();
        section = dynamic_cast<reportadmin::TaxReportAdm*>(window->CurrentPage()->ActiveModule());
        ASSERT_TRUE(section) << window->CurrentPage()->ErrorText().toStdString();
        root = NativePath(section->TemplateRoot());
    }
    QWidget& Form() { return section->Form(); }
    TStaticSet& Caption() { return section->Config().ssCaption; }
    bool Go(int code) { return Caption().Locate(u"CLS"_s, code); }
};

} // namespace tessara::test
