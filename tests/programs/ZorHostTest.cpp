#include "host/zorhost/HostWindow.h"
#include "platform/core/Files.h"
#include "support/Sandbox.h"
#include "support/WindowTest.h"

#include <QDir>
#include <QFileDialog>

#include <filesystem>

namespace tessara::test {
namespace {

class ZorHostTest : public WindowTest {
protected:
    /// Opens a copy of the sample page in `folder`; the next `count` file dialogs are cancelled
    /// and the folders that they opened in are kept in `shown`.
    void OpenPageIn(host::THostWindow& window, const QString& folder, int count) {
        QDir().mkpath(folder);
        std::filesystem::copy_file(SourcePath(u"samples/columnedit/expenses.xlm"_s).toStdString(),
                                   (folder + u"/expenses.xlm"_s).toStdString());
        window.OpenFile(folder + u"/expenses.xlm"_s);
        window.show();
        for (int i = 0; i < count; ++i)
            dialogs.Handle([this](QWidget& dialog) {
                auto& files = dynamic_cast<QFileDialog&>(dialog);
                shown << files.directory().absolutePath();
                files.reject();
            });
    }

    QStringList shown;
};

// The page and its base template lie side by side, wherever the program was started from.
TEST_F(ZorHostTest, OpenDialogsStartInTheFolderOfTheOpenPage) {
    const QString folder = TempPath(u"pages"_s);
    host::THostWindow window;
    OpenPageIn(window, folder, 2);
    Trigger(window, u"acBase");
    Trigger(window, u"acOpen");
    const QString expected = QDir(folder).absolutePath();
    EXPECT_EQ(shown, (QStringList{expected, expected}));
}

// Column-settings names are looked for in the editor's clm folder and then beside the page.
TEST_F(ZorHostTest, TheClmDialogStartsInTheClmFolderOrElseBesideThePage) {
    const QString pages = TempPath(u"clmpages"_s);
    const QString clm = TempPath(u"clmfolder"_s);
    QDir().mkpath(clm);
    host::THostWindow window;
    OpenPageIn(window, pages, 2);
    window.Editor()->SetRealClmTemplatePath(clm);
    Trigger(window, u"acClm");
    window.Editor()->SetClmTemplatePath(u"/нет/такой"_s);
    Trigger(window, u"acClm");
    EXPECT_EQ(shown, (QStringList{QDir(clm).absolutePath(), QDir(pages).absolutePath()}));
}

} // namespace
} // namespace tessara::test
