#include "TabellsTest.h"
#include "platform/core/Settings.h"

#include <QCoreApplication>

namespace tessara::cells::test {
namespace {

/// A main window that finds a converter in its settings, as an installation may name one.
class ConverterTest : public TabellsTest {
protected:
    void Install(const QString& library, const QString& procedure) {
        TSettings(u"Software\\Tabells\\FileFormats"_s)
            .WriteString(u"Тексты ячеек"_s, u"txt,%1,,%2"_s.arg(library, procedure));
        window.reset();
        window = std::make_unique<TTabellsWindow>();
        Activate(*window);
        NewDocument();
        Document().Root().SetCellCount(2);
        SetText(*Document().Root().ChildAt(0), u"Первая"_s);
        SetText(*Document().Root().ChildAt(1), u"12,5"_s);
    }

    static QString Converter() {
        return QCoreApplication::applicationDirPath() + u"/TestConverter.so"_s;
    }

    const QString path = TempPath(u"ячейки.txt"_s);
};

TEST_F(ConverterTest, SaveAsOffersTheConverterAndItWritesTheFile) {
    Install(Converter(), u"WriteLeafTexts"_s);
    dialogs.ChooseFile(path, u"Тексты ячеек"_s);
    Trigger(*window, u"mi_SaveFileAs");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(ReadFile(path), "Первая\n12,5");
    EXPECT_EQ(window->ActiveDocument()->FileName(), u""); // the document is still untitled
}

TEST_F(ConverterTest, AMissingLibraryOrProcedureIsNamedAndWritesNothing) {
    const std::pair<QString, QString> cases[] = {
        {u"/нет/такой.so"_s, u"Библиотека \"/нет/такой.so\" не найдена"_s},
        {Converter(), u"Процедура \"WriteNothing\" не найдена"_s},
    };
    for (const auto& [library, error] : cases) {
        Install(library, library == Converter() ? u"WriteNothing"_s : u"WriteLeafTexts"_s);
        dialogs.ChooseFile(path, u"Тексты ячеек"_s).ExpectMessage(error);
        Trigger(*window, u"mi_SaveFileAs");
        EXPECT_TRUE(dialogs.IsDone()) << error.toStdString();
        EXPECT_FALSE(FileExists(path));
    }
}

TEST_F(ConverterTest, AConverterThatFailsIsHeardAndTheDocumentStaysAsItWas) {
    Install(Converter(), u"WriteLeafTexts"_s);
    const QString nowhere = TempPath(u"нет/ячейки.txt"_s);
    dialogs.ChooseFile(nowhere, u"Тексты ячеек"_s)
        .ExpectMessage(u"Не могу записать файл %1"_s.arg(nowhere));
    Trigger(*window, u"mi_SaveFileAs");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(Document().Modified());
    EXPECT_EQ(GetText(*Document().Root().ChildAt(0)), u"Первая");
    EXPECT_EQ(window->ActiveDocument()->FileName(), u"");
}

} // namespace
} // namespace tessara::cells::test
