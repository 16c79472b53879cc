#include "platform/core/Files.h"
#include "platform/core/Settings.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Application.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FileTypes.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "support/WindowTest.h"

#include <QDialog>
#include <QFileIconProvider>
#include <QRegularExpression>
#include <QTreeView>

#include <gtest/gtest-spi.h>

#include <filesystem>

namespace tessara::test {
namespace {

class TNameDialog : public QDialog {
public:
    explicit TNameDialog(QWidget* parent = nullptr) : QDialog(parent) {
        Column{
            Form{{u"&Имя:"_s, edName}, {u"&Тип:"_s, Row{cbType, Stretch{}}}},
            Split{spMain, {Group{u"Вывод"_s, chkHidden}, u"<b>Справа"_s}},
            OkCancel{},
        }
            .AttachTo(this);
        auto* saver = new TFormSaver(this, u"Software\\Test"_s);
        saver->OnSave = [this](TStream& stream) { stream.WriteString(edName->text()); };
        saver->OnLoad = [this](TStream& stream) { edName->setText(stream.ReadString()); };
        saver->Load();
    }

    void accept() override {
        if (edName->text().isEmpty())
            throw Exception(u"Не задано имя"_s);
        QDialog::accept();
    }

    QCheckBox* chkHidden = Make<QCheckBox>(u"chkHidden", u"Скрыть"_s);
    QComboBox* cbType = Make<QComboBox>(u"cbType");
    QLineEdit* edName = Make<QLineEdit>(u"edName");
    QSplitter* spMain = Make<QSplitter>(u"spMain");
};

using WindowKitTest = WindowTest;

TEST_F(WindowKitTest, AFormTabsInReadingOrderAndStaysOpenOnAnError) {
    dialogs
        .Handle([](QWidget& dialog) {
            Press(dialog, u"Return");
            Type(dialog, u"Итог\t\t");
            EXPECT_EQ(dialog.focusWidget()->objectName(), "chkHidden");
            SavePicture(dialog, "Form");
            Trigger(dialog, u"btOk");
        })
        .ExpectMessage("Не задано имя");
    const TModal<TNameDialog> dialog;
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog->edName->text(), "Итог");
}

TEST_F(WindowKitTest, WindowStateReturnsAndDamageIsPassedOver) {
    TNameDialog first;
    first.resize(700, 500);
    Activate(first);
    first.spMain->setSizes({500, 100});
    Type(first, u"Имя");
    first.close();

    TNameDialog second;
    Activate(second);
    EXPECT_EQ(second.size(), QSize(700, 500));
    EXPECT_EQ(second.spMain->sizes(), first.spMain->sizes());
    EXPECT_EQ(second.edName->text(), "Имя");

    TSettings("Software\\Test").WriteBinary("UserInfo", "\xFF\xFF\xFF\x7F");
    EXPECT_EQ(TNameDialog().edName->text(), "");
}

TEST_F(WindowKitTest, ARestoredPlacementComesUpWholeOnTheScreen) {
    // As a placement saved at a smaller scale comes back: partly below and right of the screen.
    const QRect room = TNameDialog().screen()->availableGeometry();
    {
        TNameDialog saved;
        saved.setGeometry(room.right() - 300, room.bottom() - 200, 700, 500);
        Activate(saved);
        saved.close();
    }
    TNameDialog restored;
    Activate(restored);
    EXPECT_TRUE(room.contains(restored.frameGeometry())) << restored.frameGeometry().y();
    EXPECT_EQ(restored.size(), QSize(700, 500));
}

TEST_F(WindowKitTest, AWindowTooLargeForItsScreenShrinksOntoIt) {
    QWidget window;
    const QRect room = window.screen()->availableGeometry();
    window.resize(room.width() * 3 / 2, room.height() * 2);
    window.move(room.right() - 100, room.top() + 50);
    window.show();
    KeepOnScreen(window);
    EXPECT_TRUE(room.contains(window.frameGeometry())) << window.frameGeometry().x();
    EXPECT_EQ(window.size(), room.size() * 9 / 10);

    // A window that fits stays where it is, as it is.
    window.setGeometry(room.left() + 10, room.top() + 20, 300, 200);
    const QRect kept = window.geometry();
    KeepOnScreen(window);
    EXPECT_EQ(window.geometry(), kept);
}

TEST_F(WindowKitTest, TheStartFileReachesTheWindowAsAFullPath) {
    struct TOpening : QWidget {
        void Open(const QString& name) { opened = name; }
        QString opened;
    };
    const auto create = ShowWindowAndOpen<TOpening>(&TOpening::Open);
    auto window = create({u"папка/счёт.cll"_s});
    EXPECT_EQ(static_cast<TOpening&>(*window).opened,
              QDir::current().filePath(u"папка/счёт.cll"_s));
    EXPECT_EQ(static_cast<TOpening&>(*create({u"/tmp/а.cll"_s})).opened, u"/tmp/а.cll");
}

TEST_F(WindowKitTest, ShortcutsWorkInARussianLayout) {
    QMainWindow window;
    auto* edit = new QLineEdit(u"текст"_s);
    window.setCentralWidget(edit);
    int saves = 0;
    MakeAction(&window, {u"miSave", u"Сохранить", u"document-save", u"Ctrl+S"}, [&] { ++saves; });
    Activate(window);

    Press(window, u"End, Ctrl+Ы, Ctrl+Ф");
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(edit->selectedText(), "текст");

    // The Russian layout has its full stop on the slash key.
    int slashes = 0;
    MakeAction(&window, {u"miSlash", u"Косая", u"", u"Ctrl+/"}, [&] { ++slashes; });
    const auto press = [&](quint32 keyCode) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_Period, Qt::ControlModifier, keyCode, 0, 0, u"."_s);
            QApplication::sendEvent(edit, &key);
        }
    };
    press(61);
    EXPECT_EQ(slashes, 1);
    press(60);
    EXPECT_EQ(slashes, 1) << "the full stop's own key stays a full stop";
}

TEST_F(WindowKitTest, AnActionShowsItsErrorButNotAnAbort) {
    QWidget window;
    QMenu* menu = MakeMenu(&window, u"pmMain", {},
                           {MakeAction(&window, {u"miFail"}, [] { throw Exception("<b>Сбой"); }),
                            MakeAction(&window, {u"miAbort"}, [] { throw EAbort(); })});
    Trigger(window, u"miAbort");
    dialogs.PickMenuItem("miFail").Handle([](QWidget& box) {
        EXPECT_EQ(Find<QLabel>(box, u"qt_msgbox_label").textFormat(), Qt::PlainText);
        box.close();
    });
    menu->exec({});
    EXPECT_THAT(dialogs.Messages(), testing::ElementsAre("<b>Сбой"));
}

TEST_F(WindowKitTest, AMessageQuotingAHugeNameFitsTheScreenAtOnce) {
    const QString name = QString(10'000'000, u'я');
    QElapsedTimer timer;
    timer.start();
    dialogs.Handle([](QWidget& box) {
        EXPECT_LT(box.sizeHint().width(), box.screen()->availableGeometry().width());
        EXPECT_THAT(Find<QLabel>(box, u"qt_msgbox_label").text(), HasText(u"яяя…яяя"));
        box.close();
    });
    ShowError(u"Не найден шаблон \"%1\"."_s.arg(name));
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_LT(timer.elapsed(), 5000);
}

TEST_F(WindowKitTest, DialogsAreRussianAndKeepTheText) {
    dialogs.Handle([](QWidget& box) {
        EXPECT_EQ(dynamic_cast<QMessageBox&>(box).button(Button::No)->text().remove('&'), "Нет");
        SavePicture(box, "Question");
        Press(box, u"Esc");
    });
    EXPECT_EQ(AskYesNoCancel("Сохранить?"), Button::Cancel);

    const QString text = "1\u00A0000\r\nвторая\r\n";
    dialogs.Handle([](QWidget& dialog) { Trigger(dialog, u"btOk"); });
    EXPECT_EQ(EnterText("Ресурс", text), text);
    EXPECT_EQ(QFontInfo(QFont("Arial Cyr")).family(), "Liberation Sans");
}

TEST_F(WindowKitTest, AFileDialogAddsTheExtensionOfItsFilter) {
    TFileDialog dialog{.filter = "Шаблоны(*.sts)|*.sts|Книги|*.xls|Все файлы (*.*)|*.*",
                       .defaultExt = "*.sts"};
    dialogs.ChooseFile(TempPath("a")).ChooseFile("b", "Книги").CancelFileDialog();
    EXPECT_EQ(dialog.Save(), TempPath("a.sts"));
    EXPECT_EQ(dialog.Save(), TempPath("b.xls"));
    EXPECT_EQ(dialog.filterIndex, 2);
    EXPECT_EQ(dialog.Open(), "");

    const QStringList files{WriteTempFile("x.XLS", ""), WriteTempFile("y.xls", "")};
    dialogs.ChooseFiles(files);
    EXPECT_EQ(dialog.OpenSeveral(), files);

    // The kinds of entries that Qt's translation leaves in English.
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::homePath())), u"Папка");
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(u"/"_s)), u"Диск");
}

TEST_F(WindowKitTest, AFileDialogStartsBesideTheCurrentDocumentElseWhereItWasLastUsed) {
    QMainWindow window;
    auto* area = new QMdiArea(&window);
    window.setCentralWidget(area);
    auto* document = new QWidget;
    area->addSubWindow(document);
    Activate(window);
    area->setActiveSubWindow(area->subWindowList().value(0));
    const QString beside = WriteTempFile("документы/отчёт.cll", "");
    const QString elsewhere = WriteTempFile("прочее/файл.txt", "");
    TFileDialog dialog{.filter = "Все файлы (*.*)|*.*", .stateKey = "Probe\\Dialog"};
    QString shown;
    // Without a document: the documents folder; then where it was last used.
    dialogs.NoteFolder(shown);
    dialog.Open();
    EXPECT_EQ(shown, QDir::homePath());
    dialogs.ChooseFile(elsewhere);
    dialog.Open();
    dialogs.NoteFolder(shown);
    dialog.Open();
    EXPECT_EQ(shown, QFileInfo(elsewhere).absolutePath());
    TFileDialog later{.stateKey = "Probe\\Dialog"};
    dialogs.NoteFolder(shown);
    later.Open();
    EXPECT_EQ(shown, QFileInfo(elsewhere).absolutePath());
    // With one: beside it, though the dialog was used elsewhere.
    document->setWindowFilePath(beside);
    dialogs.NoteFolder(shown);
    later.Open();
    EXPECT_EQ(shown, QFileInfo(beside).absolutePath());
}

TEST_F(WindowKitTest, AFileDialogListsSizesInRussianInColumnsThatShowThemWhole) {
    WriteTempFile("список/мал.sts", QByteArray(425, 'x'));
    WriteTempFile("список/отчёт за первый квартал с длинным именем.sts", QByteArray(2640, 'x'));
    TFileDialog dialog{.filter = "Шаблоны (*.sts)|*.sts", .initialDir = TempPath("список")};
    QStringList sizes;
    dialogs.Handle([&](QWidget& shown) {
        auto& view = Find<QTreeView>(shown, u"treeView");
        const QAbstractItemModel& files = *view.model();
        EXPECT_TRUE(WaitFor([&] { return files.rowCount(view.rootIndex()) == 2; }));
        Settle();
        int total = 0;
        for (int column = 0; column < 4; ++column) {
            total += view.columnWidth(column);
            for (int row = 0; row < 2; ++row) {
                const QModelIndex index = files.index(row, column, view.rootIndex());
                const QString text = index.data().toString();
                if (column == 1)
                    sizes << text;
                if (column == 3)
                    EXPECT_TRUE(QRegularExpression(u"^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"_s)
                                    .match(text)
                                    .hasMatch())
                        << text.toStdString();
                EXPECT_GE(view.visualRect(index).width(),
                          view.fontMetrics().horizontalAdvance(text))
                    << text.toStdString();
            }
        }
        EXPECT_LE(total, view.viewport()->width()) << "every column is in sight";
        dynamic_cast<QDialog&>(shown).reject();
    });
    EXPECT_TRUE(dialog.Open().isEmpty());
    sizes.sort();
    EXPECT_EQ(sizes, (QStringList{"2,6 КБ", "425 байт"}));
}

TEST_F(WindowKitTest, FileTypesAreValidAndWrittenOnlyWhenTheyChange) {
    const TProgramInfo program{"Probe", "Проба", "text-plain", {{".PRB", "Файл <пробы>"}}};
    EXPECT_TRUE(RegisterFileTypes(program));
    EXPECT_FALSE(RegisterFileTypes(program));
    const QString entry = TempPath(".local/share/applications/tessara-probe.desktop");
    EXPECT_EQ(QProcess::execute("desktop-file-validate", {entry}), 0);
    ASSERT_TRUE(WaitFor([] { return FileExists(TempPath(".local/share/mime/version")); }));
    EXPECT_TRUE(ReadFile(TempPath(".local/share/mime/globs2")).contains("x-tessara-prb:*.prb"));
}

/// A desktop whose opener ends with `exitCode`, or that has none when it is negative. The opener
/// leaves the target it was given in "opened".
class DesktopOpenTest : public WindowTest {
protected:
    DesktopOpenTest() : m_path(qgetenv("PATH")) {}
    ~DesktopOpenTest() override { qputenv("PATH", m_path); }

    void UseOpener(int exitCode) {
        const QString folder = TempPath(u"bin"_s);
        ForceDirectories(folder);
        const QString opener = folder + u"/xdg-open"_s;
        QFile::remove(opener);
        if (exitCode >= 0) {
            SaveFile(opener,
                     u"#!/bin/sh\nprintf %s \"$1\" > \"%1\"\nexit %2\n"_s.arg(TempPath(u"opened"_s))
                         .arg(exitCode)
                         .toUtf8());
            std::filesystem::permissions(opener.toStdString(), std::filesystem::perms::owner_all);
        }
        qputenv("PATH", QFile::encodeName(folder));
    }

private:
    QByteArray m_path;
};

TEST_F(DesktopOpenTest, AFileTheDesktopCannotOpenIsReportedInRussian) {
    const struct {
        int exitCode;
        QString reason;
    } cases[] = {
        {0, {}},
        {2, u"Не удается найти указанный файл."_s},
        {3, u"Нет приложения, сопоставленного с этим файлом."_s},
        {4, u"Приложение, сопоставленное с этим файлом, не смогло его открыть."_s},
        {-1, u"Нет приложения, сопоставленного с этим файлом."_s},
    };
    const QString target = WriteTempFile(u"отчет с пробелом.xlc"_s, "x");
    for (const auto& [exitCode, reason] : cases) {
        SCOPED_TRACE(exitCode);
        QFile::remove(TempPath(u"opened"_s));
        UseOpener(exitCode);
        std::optional<QString> failure;
        OpenWithDesktop(target, [&](const QString& failed, const QString& why) {
            EXPECT_EQ(failed, target);
            failure = why;
        });
        if (exitCode >= 0) {
            ASSERT_TRUE(WaitFor([] { return FileExists(TempPath(u"opened"_s)); }));
            EXPECT_EQ(ReadFile(TempPath(u"opened"_s)), target.toUtf8());
        }
        if (reason.isEmpty()) {
            EXPECT_FALSE(WaitFor([&] { return failure.has_value(); }, 500));
            continue;
        }
        ASSERT_TRUE(WaitFor([&] { return failure.has_value(); }));
        EXPECT_EQ(*failure, reason);
    }

    // Without a handler of its own the caller's user sees the file, by its path, and the reason.
    UseOpener(3);
    for (const QString& given : {target, QUrl::fromLocalFile(target).toString()}) {
        dialogs.ExpectMessage(u"Не удалось открыть \""_s + target + u"\".\nНет приложения"_s);
        OpenWithDesktop(given);
        EXPECT_TRUE(WaitFor([&] { return dialogs.IsDone(); }));
    }
}

TEST_F(WindowKitTest, TheDriverFailsOnADialogThatNobodyExpected) {
    EXPECT_NONFATAL_FAILURE(AskYesNo("Удалить?"), "Удалить?");
}

} // namespace
} // namespace tessara::test
