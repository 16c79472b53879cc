#include "host/zorhost/HostWindow.h"
#include "platform/core/Files.h"
#include "support/Sandbox.h"
#include "support/WindowTest.h"

#include <QDir>
#include <QFileDialog>

#include <filesystem>

namespace tessara::test {
namespace {

class ZorHostTest : public WindowTest {};

// The page and its base template lie side by side, wherever the program was started from.
TEST_F(ZorHostTest, OpenDialogsStartInTheFolderOfTheOpenPage) {
    const QString folder = TempPath(u"pages"_s);
    QDir().mkpath(folder);
    std::filesystem::copy_file(SourcePath(u"samples/columnedit/expenses.xlm"_s).toStdString(),
                               (folder + u"/expenses.xlm"_s).toStdString());
    host::THostWindow window;
    window.OpenFile(folder + u"/expenses.xlm"_s);
    window.show();
    QStringList shown;
    for (int i = 0; i < 2; ++i)
        dialogs.Handle([&](QWidget& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            shown << files.directory().absolutePath();
            files.reject();
        });
    Trigger(window, u"acBase");
    Trigger(window, u"acOpen");
    const QString expected = QDir(folder).absolutePath();
    EXPECT_EQ(shown, (QStringList{expected, expected}));
}

} // namespace
} // namespace tessara::test
