#include "reportadmin/HtmlViewer.h"

#include "platform/core/Encoding.h"
#include "platform/grid/CoolGrid.h"
#include "platform/report/Report.h"
#include "reportadmin/SectionWindow.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace tessara::test {
namespace {

using testing::HasSubstr;
using testing::Not;

class InfoPagesTest : public SectionWindowTest {
protected:
    void WriteTemplate(const QString& reference, const QString& version, const QString& built,
                       const QString& changed) {
        const Ref<IZorTemplates> templates = report::NewTemplates();
        templates->Add();
        if (!version.isEmpty())
            templates->Properties()->SetValue(u"CurrentVersion"_s, version);
        templates->Properties()->SetValue(u"CurrentVersionDate"_s, built);
        templates->Properties()->SetValue(u"UpdateDate"_s, changed);
        templates->Properties()->SetValue(u"UpdateVersion"_s, u"1.0"_s);
        const QString path = root + u'/' + QString(reference).replace(u'\\', u'/');
        ForceDirectories(ExtractFilePath(path));
        templates->SaveToFile(path);
    }

    /// Opens a page and hands its window to `look`, which leaves it open.
    void ShowPage(QStringView button, const std::function<void(reportadmin::TFHtmlViewer&)>& look) {
        dialogs.Handle([&](QWidget& dialog) {
            auto* viewer = dynamic_cast<reportadmin::TFHtmlViewer*>(&dialog);
            EXPECT_TRUE(viewer);
            if (viewer)
                look(*viewer);
            dialog.close();
        });
        Trigger(Form(), button);
        EXPECT_TRUE(dialogs.IsDone());
    }
};

/// The colour that the viewer shows `text` in.
QString ShownColour(reportadmin::TFHtmlViewer& viewer, const QString& text) {
    const QTextCursor found = viewer.Browser().document()->find(text);
    return found.isNull() ? u"(нет)"_s : found.charFormat().foreground().color().name();
}

TEST_F(InfoPagesTest, TheViewerLoadsNothingAndFollowsNoLink) {
    const QTemporaryDir dir;
    const QString picture = dir.path() + u"/p.png"_s;
    QImage(4, 4, QImage::Format_RGB32).save(picture);
    reportadmin::TFHtmlViewer viewer;
    // As kept from a larger screen.
    viewer.resize(viewer.screen()->availableGeometry().size() * 2);
    viewer.HtmlText = u"<html><body><img src=\"%1\"><a href=\"%2\">дальше</a></body></html>"_s.arg(
        QUrl::fromLocalFile(picture).toString(), QUrl::fromLocalFile(picture).toString());
    dialogs.Handle([&](QWidget& dialog) {
        QTextBrowser& browser = viewer.Browser();
        // What the page names stays unread, a picture of an existing file too.
        const QVariant image = browser.document()->resource(QTextDocument::ImageResource,
                                                            QUrl::fromLocalFile(picture));
        EXPECT_TRUE(qvariant_cast<QPixmap>(image).isNull());
        EXPECT_TRUE(qvariant_cast<QImage>(image).isNull());
        EXPECT_TRUE(image.toByteArray().isEmpty());
        const QString shown = browser.toHtml();
        browser.setSource(QUrl::fromLocalFile(picture));
        EXPECT_EQ(browser.toHtml(), shown);
        // However large it was kept, the window fits its screen.
        EXPECT_TRUE(dialog.screen()->availableGeometry().size().expandedTo(dialog.size()) ==
                    dialog.screen()->availableGeometry().size())
            << dialog.width() << "x" << dialog.height();
        dialog.close();
    });
    viewer.ShowModal();
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(InfoPagesTest, TheVersionPageListsEveryTemplateWithItsStateAndSavesAsABrowserReadsIt) {
    ASSERT_NO_FATAL_FAILURE(Open());
    WriteTemplate(u"Старый.xlc"_s, u"2.0"_s, u"01.02.2024"_s, u"05.02.2024"_s);
    WriteTemplate(u"sub\\Без версии.xlm"_s, {}, u"01.02.2024"_s, u"05.02.2024"_s);
    WriteTemplate(u"a<b&c.xlc"_s, u"1.0"_s, u"01.03.2024"_s, u"01.02.2024"_s);
    SaveFile(root + u"/Битый.clx"_s, "<?xml version=\"1.0\"?><Templates><Template");
    SaveFile(root + u"/Настройка.cld"_s, "<TableInfo FileName=\"Старый.xlc\"/>");
    const QTemporaryDir out;
    const QString saved = out.path() + u"/страница"_s;

    ShowPage(u"tbVersionsInfo", [&](reportadmin::TFHtmlViewer& viewer) {
        EXPECT_EQ(viewer.windowTitle(), u"Информация о шаблонах");
        const std::string page = viewer.HtmlText.toStdString();
        EXPECT_THAT(page, HasSubstr("<tr style=\"color:red\">\r\n  <td>..\\Старый.xlc</td>"));
        EXPECT_THAT(page, HasSubstr("<tr style=\"color:green\">\r\n  <td>..\\sub\\Без версии.xlm"));
        EXPECT_THAT(page, HasSubstr("<tr >\r\n  <td>..\\a&lt;b&amp;c.xlc</td>"));
        EXPECT_THAT(page, HasSubstr("<tr style={color:red}>\r\n  <td>..\\Битый.clx</td>\r\n  "
                                    "<td>Ошибка при открытии шаблона.<br>"));
        EXPECT_THAT(page, Not(HasSubstr(".cld")));
        EXPECT_EQ(ShownColour(viewer, u"a<b&c.xlc"_s), u"#000000");
        EXPECT_EQ(ShownColour(viewer, u"Старый.xlc"_s), u"#ff0000");
        EXPECT_EQ(ShownColour(viewer, u"Битый.clx"_s), u"#ff0000");
        EXPECT_EQ(ShownColour(viewer, u"Без версии.xlm"_s), u"#008000");
        SavePicture(viewer, u"RevAdm-Versions"_s);

        dialogs.ChooseFile(saved);
        Trigger(viewer, u"tbSave");
        const QString written = FromWin1251(ReadFile(saved + u".htm"_s));
        const QString charset =
            u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"_s;
        EXPECT_EQ(written, QString(viewer.HtmlText).insert(7, charset) + u"\r\n"_s);
        EXPECT_TRUE(written.startsWith(u" <html><meta"));
    });
}

TEST_F(InfoPagesTest, TheScriptPageShowsFiveSectionsWithTheChangedProgramInRed) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // A script added on the tab is a text without properties: it shows, uncoloured.
    TStaticSet& events = static_cast<TStaticSet&>(*Find<TCoolGrid>(Form(), u"cgEvent").DataSet());
    events.Append();
    events[u"Name"_s].SetValue(u"Проверка <новая>"_s);
    events.Post();

    ShowPage(u"tbScriptsInfo", [&](reportadmin::TFHtmlViewer& viewer) {
        EXPECT_EQ(viewer.windowTitle(), u"Информация о скриптах");
        const QString& page = viewer.HtmlText;
        for (const QString& title :
             {u"Алгоритмы"_s, u"Скрипты"_s, u"События"_s, u"Библиотеки"_s, u"Прочие скрипты"_s})
            EXPECT_EQ(page.count(u"<font color=\"#000080\">"_s + title + u"</font>"_s), 1)
                << title.toStdString();
        // The two libraries include each other; each is listed once.
        EXPECT_EQ(page.count(u"Зеп\\Ресурсы\\Библиотеки\\Учет.lib"_s), 1);
        EXPECT_EQ(page.count(u"Зеп\\Ресурсы\\Библиотеки\\Даты.lib"_s), 1);
        EXPECT_EQ(page.count(u"Зеп\\Ресурсы\\Макросы\\Общие\\Проверки"_s), 1);
        EXPECT_THAT(page.toStdString(), HasSubstr("\" color=\"#FF0000\">%root%\\Ресурсы\\Скрипты"
                                                  "\\РасчетСметы</font>"));
        EXPECT_THAT(page.toStdString(), HasSubstr("\" >%root%\\Ресурсы\\Скрипты\\Обороты<"));
        EXPECT_THAT(page.toStdString(), HasSubstr("Проверка &lt;новая&gt;"));
        EXPECT_EQ(ShownColour(viewer, u"Скрипты\\РасчетСметы"_s), u"#ff0000");
        EXPECT_EQ(ShownColour(viewer, u"Проверка <новая>"_s), u"#000000");
        EXPECT_EQ(ShownColour(viewer, u"Скрипты\\Обороты"_s), u"#000000");
        SavePicture(viewer, u"RevAdm-Scripts"_s);
    });
}

} // namespace
} // namespace tessara::test
