#include "TabellsTest.h"

#include "cells/model/FileFilters.h"
#include "cells/model/GlobalContainer.h"
#include "cells/package/Package.h"
#include "cells/tabells/PackageCommands.h"
#include "cells/tabells/StatusLine.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace tessara::cells::test {
namespace {

class PackageTest : public TabellsTest {
protected:
    /// Two documents, the second computing from the first, in windows placed apart.
    void TwoDocuments() {
        NewDocument();
        MakeGrid(Document(), 2, 2);
        Document().Root().SetName(u"Первый"_s);
        Fill(At(Document(), 0, 0), u"Итог"_s, u"12,5"_s);
        Frame().setGeometry(10, 20, 300, 200);
        NewDocument();
        MakeGrid(Document(), 2, 2);
        At(Document(), 1, 1).SetFormula(u"Первый.Итог*2"_s);
        Frame().setGeometry(60, 40, 320, 220);
    }

    QMdiSubWindow& Frame() { return *window->MdiArea().activeSubWindow(); }

    TDocumentWindow* ByRoot(const QString& name) {
        for (TDocumentWindow* document : window->Documents()) {
            if (document->Document().Root().Name() == name)
                return document;
        }
        return nullptr;
    }

    TPackageCommands& Packages() { return window->Packages(); }
};

TEST_F(PackageTest, DocumentsComeBackWithTheirPlacesAndValues) {
    TwoDocuments();
    const QString fileName = TempPath(u"пакет.pcl"_s);
    dialogs.ChooseFile(fileName);
    Trigger(*window, u"mi_SaveAsPackage");
    EXPECT_EQ(Packages().PackageFileName(), fileName);
    for (TDocumentWindow* document : window->Documents())
        EXPECT_FALSE(document->Document().Modified());
    Trigger(*window, u"mi_CloseAll");
    ASSERT_TRUE(window->Documents().isEmpty());
    EXPECT_TRUE(Packages().PackageFileName().isEmpty());

    window->OpenFileByExtension(fileName);
    ASSERT_EQ(window->Documents().size(), 2);
    TDocumentWindow* first = ByRoot(u"Первый"_s);
    ASSERT_TRUE(first);
    EXPECT_EQ(qobject_cast<QMdiSubWindow*>(first->parentWidget())->geometry(),
              QRect(10, 20, 300, 200));
    TDocumentWindow* second =
        window->Documents()[0] == first ? window->Documents()[1] : window->Documents()[0];
    EXPECT_EQ(GetText(At(second->Document(), 1, 1)), u"25");
    EXPECT_EQ(Packages().PackageDocumentCount(), 2);
    EXPECT_FALSE(Packages().IsPackageModified());

    // The tool button saves the package once a document of it changed, and names it.
    window->Status().Tick();
    EXPECT_FALSE(Packages().sb_SavePackage->isEnabled());
    EXPECT_EQ(Packages().sb_SavePackage->toolTip(), u"Сохранить пакет пакет.pcl");
    EXPECT_EQ(window->Status().StatusText(0), u"Документов - 2 (пакет.pcl)");
    SetText(At(second->Document(), 0, 0), u"7"_s);
    window->Status().Tick();
    ASSERT_TRUE(Packages().sb_SavePackage->isEnabled());
    Trigger(*window, u"sb_SavePackage");
    EXPECT_FALSE(Packages().IsPackageModified());
}

TEST_F(PackageTest, TypingInADocumentOfAPackageKeepsEveryCharacter) {
    TwoDocuments();
    const QString fileName = TempPath(u"пакет.pcl"_s);
    // Key by key, with the status line polling in between as its timer does; F2 opens the
    // editor on the text first, or else the first key replaces it.
    const auto typeIntoFirstCell = [&](const QString& text, bool byF2) {
        Activate(*window);
        TCellControl& control = Control();
        TCell& cell = *control.Document().Root().CellAtPath(std::array{0, 0});
        control.SetSelectedCell(&At(control.Document(), 1, 1));
        Click(*control.viewport(), cell.Edges().center() - control.ScrollOrigin());
        if (byF2)
            Press(control, u"F2");
        for (const QChar character : text) {
            Type(control, QString(character));
            window->Status().Tick();
        }
        Press(control, u"F2"); // the cells take several lines: Enter would start a new one
        return GetText(cell);
    };
    dialogs.ChooseFile(fileName);
    Trigger(*window, u"mi_SaveAsPackage");
    EXPECT_EQ(typeIntoFirstCell(u"Efgh"_s, true), u"Efgh") << "after saving as a package";
    Trigger(*window, u"sb_SavePackage");

    dialogs.ChooseFile(fileName);
    Trigger(*window, u"mi_OpenPackage");
    Settle();
    ASSERT_EQ(window->Documents().size(), 2);
    EXPECT_EQ(typeIntoFirstCell(u"Ijkl"_s, false), u"Ijkl") << "opened from the menu";
    EXPECT_EQ(typeIntoFirstCell(u"Mnop"_s, true), u"IjklMnop") << "opened from the menu";
    Trigger(*window, u"sb_SavePackage");

    Trigger(*window, u"mi_CloseAll");
    Settle();
    window->OpenStartFile(fileName);
    Settle();
    ASSERT_EQ(window->Documents().size(), 2);
    QStringList saved;
    for (TDocumentWindow* document : window->Documents())
        saved << GetText(*document->Document().Root().CellAtPath(std::array{0, 0}));
    EXPECT_TRUE(saved.contains(u"IjklMnop"_s)) << saved.join(u'|').toStdString();
    EXPECT_EQ(typeIntoFirstCell(u"Qrst"_s, false), u"Qrst") << "opened as the argument";
}

TEST_F(PackageTest, ClosedDocumentsLeaveTheirRootNamesToThePackageOpenedNext) {
    NewDocument();
    NewDocument();
    const QString fileName = TempPath(u"корни.pcl"_s);
    Packages().SavePackage(fileName);
    const auto rootNames = [&] {
        QStringList names;
        for (TDocumentWindow* document : window->Documents())
            names << document->Document().Root().Name();
        names.sort();
        return names;
    };
    ASSERT_EQ(rootNames(), (QStringList{u"Root"_s, u"Root1"_s}));
    for (const bool closeFirst : {true, false}) {
        SCOPED_TRACE(closeFirst ? "after Закрыть все" : "over the open package");
        if (closeFirst)
            Trigger(*window, u"mi_CloseAll");
        window->OpenFileByExtension(fileName);
        EXPECT_EQ(rootNames(), (QStringList{u"Root"_s, u"Root1"_s}));
        // formulas reach the new documents by those names, not the closed ones still going
        EXPECT_EQ(GlobalContainer().Documents().size(), 2u);
        Settle();
    }
}

TEST_F(PackageTest, FileDialogsStartInTheDocumentsFolderElseWhereTheyWereLastUsed) {
    QString shown;
    NewDocument();
    for (QStringView command : {u"mi_OpenFile", u"mi_SaveFileAs", u"mi_OpenPackage"}) {
        dialogs.NoteFolder(shown);
        Trigger(*window, command);
        EXPECT_EQ(shown, QDir::homePath()) << command.toString().toStdString();
    }
    ForceDirectories(TempPath(u"счета/"_s));
    const QString path = TempPath(u"счета/счёт.cll"_s);
    dialogs.ChooseFile(path);
    Trigger(*window, u"mi_SaveFileAs");
    NewDocument();
    // an unnamed document: where the dialog chose last, or else the documents folder
    dialogs.NoteFolder(shown);
    Trigger(*window, u"mi_SaveFileAs");
    EXPECT_EQ(shown, QFileInfo(path).absolutePath());
    dialogs.NoteFolder(shown);
    Trigger(*window, u"mi_OpenFile");
    EXPECT_EQ(shown, QDir::homePath());
    // a named one: its own folder
    window->OpenFileByExtension(path);
    for (QStringView command : {u"mi_OpenFile", u"mi_OpenPackage", u"mi_SaveAsPackage"}) {
        dialogs.NoteFolder(shown);
        Trigger(*window, command);
        EXPECT_EQ(shown, QFileInfo(path).absolutePath()) << command.toString().toStdString();
    }
}

TEST_F(PackageTest, FileDialogsOfAPackagesDocumentStartInThePackagesFolder) {
    TwoDocuments();
    ForceDirectories(TempPath(u"пакеты/"_s));
    const QString fileName = TempPath(u"пакеты/пакет.pcl"_s);
    Packages().SavePackage(fileName);
    Trigger(*window, u"mi_CloseAll");
    window->OpenFileByExtension(fileName);
    ASSERT_EQ(window->Documents().size(), 2);
    QString shown;
    for (QStringView command :
         {u"mi_OpenFile", u"mi_SaveFileAs", u"mi_OpenPackage", u"mi_SaveAsPackage"}) {
        dialogs.NoteFolder(shown);
        Trigger(*window, command);
        EXPECT_EQ(shown, QFileInfo(fileName).absolutePath()) << command.toString().toStdString();
    }
}

TEST_F(PackageTest, ADamagedPackageKeepsWhatWasReadBeforeIt) {
    TwoDocuments();
    const QString fileName = TempPath(u"пакет.pcl"_s);
    Packages().SavePackage(fileName);
    const QByteArray whole = ReadFile(fileName);
    const QString damaged = WriteTempFile(u"битый.pcl"_s, whole.first(whole.size() - 30));
    SetText(At(Document(), 0, 1), u"изменено"_s);
    Packages().Forget();

    dialogs.Answer(Button::No, u"Сохранить изменения"_s);
    const QString error = ErrorOf([&] { window->OpenFileByExtension(damaged); });
    Settle();
    EXPECT_TRUE(dialogs.IsDone()) << "the changed document was offered for saving";
    EXPECT_TRUE(error.contains(u"не прочитан"_s)) << error.toStdString();
    // The active window was written first, and stays open; the damaged one is left empty.
    ASSERT_EQ(window->Documents().size(), 2);
    const auto formulaOf = [](TDocumentWindow* document) {
        const TCell* cell = document->Document().Root().CellAtPath(std::array{1, 1});
        return cell ? cell->Formula() : QString();
    };
    EXPECT_EQ(formulaOf(window->Documents()[0]), u"Первый.Итог*2");
    EXPECT_EQ(window->Documents()[1]->Document().Root().CellCount(), 0);
    EXPECT_TRUE(Packages().PackageFileName().isEmpty());
}

TEST_F(PackageTest, ADocumentReadWholeKeepsItsNameWhenTheNextEntryIsDamaged) {
    TCellDocument document;
    MakeGrid(document, 2, 2);
    Fill(At(document, 0, 0), u"Итог"_s, u"12,5"_s);
    const std::vector<TPackageItem> items{{{u"первый.cll"_s, QRect(0, 0, 300, 200)}, &document},
                                          {{u"второй.cll"_s, QRect(0, 0, 300, 200)}, &document}};
    QByteArray bytes = PackageBytes(items);
    const qsizetype second =
        8 + 4 + ToWin1251(u"первый.cll"_s).size() + 16 + document.SaveToStream().size();
    bytes.replace(second, 4, QByteArray("\xff\xff\xff\x7f", 4));
    const QString damaged = WriteTempFile(u"битое имя.pcl"_s, bytes);

    EXPECT_TRUE(ErrorOf([&] { window->OpenFileByExtension(damaged); }).contains(u"длина имени"_s));
    ASSERT_EQ(window->Documents().size(), 1);
    TDocumentWindow& first = *window->Documents()[0];
    EXPECT_EQ(first.FileName(), u"первый.cll");
    EXPECT_FALSE(first.Document().Modified());
    EXPECT_EQ(GetText(At(first.Document(), 0, 0)), u"12,5");
}

TEST_F(PackageTest, AFailedWriteKeepsTheOldFileAndTheMarks) {
    TwoDocuments();
    const QString fileName = TempPath(u"пакет.pcl"_s);
    Packages().SavePackage(fileName);
    const QByteArray old = ReadFile(fileName);
    SetText(At(Document(), 0, 1), u"изменено"_s);
    {
        const TFullDisk full(200);
        EXPECT_FALSE(ErrorOf([&] { Packages().SavePackage(fileName); }).isEmpty());
    }
    EXPECT_EQ(ReadFile(fileName), old);
    EXPECT_TRUE(Document().Modified());
    EXPECT_TRUE(Packages().IsPackageModified());
}

TEST_F(PackageTest, SavingADocumentOfAPackageWritesBesideThePackageWhateverItsEntryNames) {
    TCellDocument document;
    MakeGrid(document, 2, 2);
    Fill(At(document, 0, 0), u"Итог"_s, u"12,5"_s);
    const QString elsewhere = TempPath(u"чужая папка/"_s);
    ForceDirectories(elsewhere);
    const QString absolute = elsewhere + u"абс.cll"_s;
    const QStringList entries{u"простой.cll"_s, u"../../вверх.cll"_s, absolute, u"..\\назад.cll"_s};
    const QStringList expected{u"простой.cll"_s, u"вверх.cll"_s, u"абс.cll"_s, u"назад.cll"_s};
    std::vector<TPackageItem> items;
    for (const QString& entry : entries)
        items.push_back({{entry, QRect(0, 0, 300, 200)}, &document});
    ForceDirectories(TempPath(u"пакеты/глубже/"_s));
    const QString package = WriteTempFile(u"пакеты/глубже/пакет.pcl"_s, PackageBytes(items));
    const QString folder = QFileInfo(package).absolutePath() + u'/';
    const QStringList before = QDir::current().entryList(QDir::Files);

    window->OpenFileByExtension(package);
    ASSERT_EQ(window->Documents().size(), entries.size());
    for (TDocumentWindow* opened : window->Documents()) {
        SetText(At(opened->Document(), 0, 1), u"изменено"_s);
        window->MdiArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(opened->parentWidget()));
        Trigger(*window, u"mi_SaveFile");
        EXPECT_FALSE(opened->Document().Modified()) << opened->FileName().toStdString();
    }
    EXPECT_TRUE(dialogs.IsDone());
    for (const QString& name : expected) {
        TCellDocument saved;
        saved.LoadFromFile(folder + name);
        EXPECT_EQ(GetText(At(saved, 0, 1)), u"изменено") << name.toStdString();
    }
    EXPECT_FALSE(FileExists(absolute));
    EXPECT_FALSE(FileExists(TempPath(u"вверх.cll"_s)));
    EXPECT_EQ(QDir::current().entryList(QDir::Files), before);
}

TEST_F(PackageTest, SavingADocumentOfAPackageAsksBeforeReplacingAStrangeFile) {
    TwoDocuments();
    ForceDirectories(TempPath(u"пакеты/"_s));
    const QString package = TempPath(u"пакеты/пакет.pcl"_s);
    Packages().SavePackage(package);
    TDocumentWindow& document = *window->ActiveDocument();
    const QString strange =
        WriteTempFile(u"пакеты/"_s + ChangeFileExt(document.FileName(), u".cll"_s), {});
    SetText(At(Document(), 0, 1), u"изменено"_s);
    dialogs.Answer(Button::No, u"Заменить файл"_s);
    Trigger(*window, u"mi_SaveFile");
    EXPECT_EQ(QFileInfo(strange).size(), 0);
    EXPECT_TRUE(document.Document().Modified());
    dialogs.Answer(Button::Yes, u"Заменить файл"_s);
    Trigger(*window, u"mi_SaveFile");
    EXPECT_GT(QFileInfo(strange).size(), 0);
    Trigger(*window, u"mi_SaveFile"); // agreed once
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(PackageTest, ADocumentWithoutItsPackageIsSavedUnderAChosenName) {
    TwoDocuments();
    const QString package = TempPath(u"пакет.pcl"_s);
    Packages().SavePackage(package);
    TDocumentWindow& document = *window->ActiveDocument();
    Packages().Forget();
    const QString chosen = TempPath(u"выбранный.cll"_s);
    dialogs.ChooseFile(chosen);
    Trigger(*window, u"mi_SaveFile");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(FileExists(chosen));
    EXPECT_EQ(document.FileName(), chosen);
}

TEST_F(PackageTest, AFullDiskNamesTheDocumentNotItsBackupCopy) {
    TCellDocument large;
    MakeGrid(large, 40, 2);
    for (int row = 0; row < 40; ++row)
        SetText(At(large, row, 0), QString(200, u'ж'));
    const QByteArray old = large.SaveToStream();
    const QString fileName = WriteTempFile(u"invoice.cll"_s, old);
    NewDocument();
    MakeGrid(Document(), 1, 1);
    ASSERT_LT(Document().SaveToStream().size(), old.size() / 2);
    QString error;
    {
        const TFullDisk full(old.size() / 2);
        error = ErrorOf([&] { window->ActiveDocument()->SaveDocumentTo(fileName); });
    }
    EXPECT_THAT(error, HasText(u"\"%1\""_s.arg(fileName)));
    EXPECT_THAT(error, testing::Not(HasText(u".~cl"_s)));
    EXPECT_EQ(ReadFile(fileName), old);
}

} // namespace
} // namespace tessara::cells::test
