#include "editors/liveedit/TmpEdit.h"

#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/grid/ObjectInspector.h"
#include "support/WindowTest.h"
#include "support/grid/GridDriver.h"

#include <filesystem>

namespace tessara::liveedit {
namespace {

using namespace tessara::test;

class LiveEditTest : public WindowTest {
protected:
    LiveEditTest() {
        folder = TempPath(u"samples"_s);
        if (!FileExists(folder + u"/budget.sts"_s))
            std::filesystem::copy(SourcePath(u"samples"_s).toStdString(), folder.toStdString(),
                                  std::filesystem::copy_options::recursive);
        NewWindow();
    }
    ~LiveEditTest() override {
        dialogs.CancelAll();
        if (window)
            window->SetModified(false);
        window.reset();
    }

    void NewWindow() {
        if (window)
            window->SetModified(false);
        window.reset();
        window = std::make_unique<TTmpEdit>();
        window->SavePause = 0;
        Activate(*window);
    }

    QString Sample(const QString& name) const { return folder + u'/' + name; }

    QString folder;
    std::unique_ptr<TTmpEdit> window;
};

TEST_F(LiveEditTest, Probe) {
    window->Open(Sample(u"budget.cld"_s));
    for (const Ref<IColumnInfoX>& column : window->Settings().DynamicPage()->Table()->Items())
        std::printf("dyn %s\n", column->Name().toUtf8().constData());
    for (const Ref<IColumnInfoX>& column : window->Settings().BasePage()->Table()->Items())
        std::printf("base %s\n", column->Name().toUtf8().constData());
    std::printf("count %d\n", window->ColumnControl()->ColumnsCount());
    window->ColumnControl()->ApplyUpdates();
    for (const Ref<IColumnInfoX>& column : window->Settings().DynamicPage()->Table()->Items())
        std::printf("applied %s\n", column->Name().toUtf8().constData());
}

} // namespace
} // namespace tessara::liveedit
