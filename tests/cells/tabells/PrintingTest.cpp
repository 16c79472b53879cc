#include "TabellsTest.h"

#include "cells/print/PrintDialogs.h"
#include "cells/print/Printers.h"
#include "cells/print/ReportPreview.h"
#include "cells/tabells/StatusLine.h"
#include "platform/core/Files.h"

#include <QLabel>

#include <QProcess>

namespace tessara::cells::test {
namespace {

class PrintingTest : public TabellsTest {
protected:
    PrintingTest() {
        SetCurrentPrinterName(PdfPrinterName());
        NewDocument();
        MakeGrid(Document(), 3, 2);
        SetText(At(Document(), 1, 1), u"Привет из таблицы"_s);
    }

    static QString PdfText(const QString& fileName) {
        QProcess process;
        process.start(u"pdftotext"_s, {fileName, u"-"_s});
        process.waitForFinished();
        return QString::fromUtf8(process.readAllStandardOutput());
    }
};

TEST_F(PrintingTest, PrintGoesThroughTheDialogIntoTheChosenFile) {
    const QString output = TempPath(u"печать.pdf"_s);
    dialogs
        .Handle([](QWidget& dialog) {
            auto* setup = dynamic_cast<TfmPrintSetup*>(&dialog);
            ASSERT_TRUE(setup);
            EXPECT_FALSE(setup->rb_CurrentPage->isEnabled());
            Trigger(dialog, u"butOk");
        })
        .Handle([](QWidget& dialog) {
            EXPECT_EQ(Find<QLineEdit>(dialog, u"fileNameEdit").text(), u"Документ.pdf");
            dialog.close();
        });
    Trigger(*window, u"mi_Print");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(FileExists(output)) << "a cancelled file prints nothing";

    dialogs.Handle([](QWidget& dialog) { Trigger(dialog, u"butOk"); }).ChooseFile(output);
    Trigger(*window, u"mi_Print");
    EXPECT_TRUE(PdfText(output).simplified().contains(u"Привет из таблицы"_s))
        << PdfText(output).toStdString();
}

TEST_F(PrintingTest, TheToolButtonPrintsWithoutTheDialogAndTheStatusCountsTheFonts) {
    const QString output = TempPath(u"кнопка.pdf"_s);
    At(Document(), 0, 0).EditFont([](TCellFont& font) { font.Style = fsBold; });
    auto& fonts = Find<QLabel>(*window, u"sb_DocStatusPanel2");
    window->Status().Tick();
    EXPECT_EQ(fonts.text(), u"");
    dialogs.ChooseFile(output);
    Trigger(*window, u"sb_Print");
    EXPECT_TRUE(dialogs.IsDone()) << "only the PDF file is asked for";
    EXPECT_TRUE(PdfText(output).simplified().contains(u"Привет из таблицы"_s));
    window->Status().Tick();
    EXPECT_EQ(fonts.text(), u"Шрифтов - 2");
}

TEST_F(PrintingTest, ThePdfFileIsAskedForInTheFolderOfTheDocument) {
    ForceDirectories(TempPath(u"счета/"_s));
    const QString path = TempPath(u"счета/счёт.cll"_s);
    dialogs.ChooseFile(path);
    Trigger(*window, u"mi_SaveFileAs");
    QString shown;
    dialogs.NoteFolder(shown);
    Trigger(*window, u"sb_Print");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(shown, QFileInfo(path).absolutePath());
}

TEST_F(PrintingTest, ThePreviewOfTheMainWindowOffersNoCopies) {
    dialogs.Handle([](QWidget& dialog) {
        auto* preview = dynamic_cast<TfmReportPreview*>(&dialog);
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->PageCount(), 1);
        EXPECT_FALSE(preview->panCopyCount->isVisible());
        EXPECT_FALSE(preview->sb_PrintCurrent->isVisible());
        EXPECT_FALSE(preview->tbutGotoPage->isEnabled());
        Press(*preview, u"Escape");
    });
    Trigger(*window, u"mi_Preview");
    EXPECT_TRUE(dialogs.IsDone());
}

} // namespace
} // namespace tessara::cells::test
