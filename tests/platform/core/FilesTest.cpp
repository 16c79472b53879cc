#include "platform/core/Files.h"
#include "platform/core/Encoding.h"
#include "platform/core/Installation.h"
#include "platform/core/Keyword.h"
#include "platform/core/Process.h"
#include "platform/core/Settings.h"
#include "platform/core/Xml.h"
#include "support/Sandbox.h"

#include <QDir>
#include <QThread>

#include <csignal>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessara::test {
namespace {

using testing::ElementsAre;

TEST(SaveFile, AFullDiskLeavesTheOldFileAndNoLitter) {
    // A save that does not wait for the disk still finds out that the disk is full.
    for (const bool waitForDisk : {true, false}) {
        const QString path = WriteTempFile("work/a.txt", "old");
        {
            const TFullDisk disk(100);
            EXPECT_THAT(ErrorOf([&] {
                            SaveFile(path, QByteArray(5000, 'x'), {.waitForDisk = waitForDisk});
                        }),
                        HasText(u"недостаточно места"));
        }
        EXPECT_EQ(ReadFile(path), "old");
        EXPECT_THAT(QDir(TempPath("work")).entryList(QDir::Files | QDir::Hidden),
                    ElementsAre("a.txt"));
        SaveFile(path, "new", {.waitForDisk = waitForDisk});
        EXPECT_EQ(ReadFile(path), "new");
    }
}

TEST(SaveFile, WhatAKilledSaveLeftGoesWithTheNextSaveOfThatFileOnly) {
    const QString path = WriteTempFile("work/a.txt", "old");
    const QString other = WriteTempFile("work/b.txt", "b");
    const pid_t child = ::fork();
    if (child == 0) {
        // The kernel kills a process that writes past this limit, in the middle of the write.
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
        SaveFile(path, QByteArray(5000, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadFile(path), "old");
    const QDir folder(TempPath("work"));
    const auto left = [&] { return folder.entryList({".save-*"}, QDir::Files | QDir::Hidden); };
    ASSERT_EQ(left().size(), 1);

    SaveFile(other, "b2");
    EXPECT_EQ(left().size(), 1) << "another file's save keeps it";
    {
        // A file that a writer still holds is not stale, whoever wrote it.
        QFile held(folder.filePath(left().first()));
        ASSERT_TRUE(held.open(QIODevice::ReadOnly));
        ASSERT_EQ(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);
        SaveFile(path, "new");
        EXPECT_EQ(left().size(), 1);
    }
    SaveFile(path, "newer");
    EXPECT_EQ(ReadFile(path), "newer");
    EXPECT_THAT(folder.entryList(QDir::Files | QDir::Hidden), ElementsAre("a.txt", "b.txt"));
}

TEST(SaveFile, ReplacesAReadOnlyFileOnlyWhenTold) {
    const QString path = WriteTempFile("a.txt", "old");
    QFile::setPermissions(path, QFile::ReadOwner);
    EXPECT_THAT(ErrorOf([&] { SaveFile(path, "new"); }), HasText(u"только для чтения"));
    SaveFile(path, "new", {.replaceReadOnly = true, .backupPath = TempPath("a.bak")});
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(ReadFile(TempPath("a.bak")), "old");
    EXPECT_FALSE(QFile::permissions(path) & QFile::ReadOther);
}

TEST(SaveFile, WritesThroughALink) {
    const QString path = WriteTempFile("real/a.txt", "old");
    QFile::link(path, TempPath("link"));
    SaveFile(TempPath("link"), "new");
    EXPECT_EQ(ReadFile(path), "new");
}

TEST(Paths, StoredNamesAreFoundIgnoringCaseAndSeparators) {
    const QString path = WriteTempFile("Шаблоны/Base.clm", "");
    EXPECT_EQ(LocatePath("..\\шаблоны\\BASE.CLM", TempPath("Шаблоны")), path);
    EXPECT_EQ(LocatePath("шаблоны/New.clm", TempPath("")), TempPath("Шаблоны/New.clm"));
    EXPECT_EQ(ChangeFileExt("a.b\\c", ".x"), "a.b\\c.x");
}

TEST(Settings, KeepAnyTextAndSurviveDamage) {
    WriteTempFile(".config/tessara/settings.ini", QByteArray("\xFF\0[[\n[Key]\nSize=big", 19));
    EXPECT_EQ(TSettings("key").ReadInteger("size", 7), 7);

    const QString awkward = " 100%41\r\n=[ж] ";
    TSettings("Key\\Дочерний").WriteString("a=b", awkward);
    EXPECT_EQ(TSettings("\\KEY\\дочерний\\").ReadString("A=B"), awkward);
    EXPECT_THAT(TSettings("key").SubKeys(), ElementsAre("Дочерний"));
    TSettings("key").DeleteKey();
    EXPECT_FALSE(TSettings("Key\\Дочерний").Exists());
}

TEST(Settings, TwoProgramsWritingAtOnceLoseNothing) {
    const pid_t child = ::fork();
    TSettings settings("Key");
    for (int i = 0; i < 25; ++i)
        settings.WriteInteger(u"%1-%2"_s.arg(child).arg(i), i);
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(TSettings("Key").ValueNames().size(), 50);
}

TEST(ModuleIni, TheUsersCopyHoldsOnlyChangedSections) {
    InstallSetting("M.ini", "Пути", "Папка", "a");
    InstallSetting("M.ini", "Other", "Key", "1");
    UpdateModuleIni("M.ini", [](TIniFile& ini) { ini.WriteString("пути", "Ещё", "b"); });
    InstallSetting("M.ini", "Other", "Key", "2");

    const TIniFile ini = LoadModuleIni("m.ini");
    EXPECT_THAT(ini.ReadSectionValues(u"ПУТИ"), ElementsAre("Папка=a", "Ещё=b"));
    EXPECT_EQ(ini.ReadInteger(u"Other", u"Key", 0), 2);
}

QByteArray KeywordHash(const QByteArray& keyword) {
    QProcess script;
    script.start(SourcePath("scripts/keyword-hash"), QStringList());
    script.write(keyword + '\n');
    EXPECT_TRUE(script.waitForFinished());
    return script.readAll().trimmed();
}

TEST(Keyword, TheScriptsHashUnlocksAndABlankSettingNeverDoes) {
    EXPECT_FALSE(IsUnlockKeyword("AdminKeyword", ""));
    InstallSetting("Tessara.ini", "Keywords", "AdminKeyword", "  ");
    EXPECT_FALSE(IsUnlockKeyword("AdminKeyword", ""));

    InstallSetting("Tessara.ini", "Keywords", "AdminKeyword", KeywordHash("Ключ"));
    EXPECT_TRUE(IsUnlockKeyword("AdminKeyword", "кЛюч"));
    EXPECT_FALSE(IsUnlockKeyword("AdminKeyword", ""));
    EXPECT_FALSE(IsUnlockKeyword("AdminKeyword", "ключ "));

    // Only the hash of an empty keyword lets an empty entry in.
    InstallSetting("Tessara.ini", "Keywords", "AdminKeyword", KeywordHash(""));
    EXPECT_TRUE(IsUnlockKeyword("AdminKeyword", ""));
    EXPECT_FALSE(IsUnlockKeyword("AdminKeyword", "Ключ"));
}

TEST(Xml, KeepsOrderBlanksBreaksAndForeignCharacters) {
    const QString text = " a<&>\"\r\n\t₽😀 ";
    const TXmlDocument written("Корень");
    written.Root().SetAttribute("z", text);
    written.Root().SetAttribute("a", "1");
    written.Root().Append("Text", text);
    written.Root().Append("Group").Append("Blank", "  ");

    const TXmlDocument read = TXmlDocument::FromBytes(written.ToBytes());
    EXPECT_EQ(read.Root().Attributes(), written.Root().Attributes());
    EXPECT_EQ(read.Root().Child("Text").Text(), text);
    EXPECT_EQ(read.Root().Child("Group").Markup(), "<Group>\r\n\t<Blank>  </Blank>\r\n</Group>");
    EXPECT_EQ(read.ToBytes(), written.ToBytes());
    EXPECT_THROW(written.Root().Append("a b"), EXML);
}

TEST(Xml, MarkupStreamWritesWhatTheTreeWould) {
    // Markup and foreign characters, a pair of surrogates and a lone one, empty elements and
    // texts, text beside nothing else, and a whole tree handed in at depth.
    const QString text = u" a<&>\"\r\n\t\x01₽😀 "_s + QChar(0xD800) + u"ё"_s;
    const auto fillPart = [&](XmlElement element) {
        element.SetAttribute("a", text);
        element.Append("p", text);
        element.Append("q").Append("r");
    };
    TXmlDocument part("part");
    fillPart(part.Root());
    for (const bool indented : {true, false}) {
        for (const bool anyCharacter : {false, true}) {
            TXmlDocument tree("root");
            const XmlElement root = tree.Root();
            root.SetAttribute("x", text);
            const XmlElement node = root.Append("node");
            node.SetAttribute("path", u"a\\b"_s);
            node.Append("value", text).SetAttribute("name", {});
            node.Append("empty", {});
            node.Append("inner").Append("deep");
            const XmlElement holder = node.Append("holder");
            holder.SetAttribute("n", u"1"_s);
            fillPart(holder.Append("part"));

            TXmlMarkupStream stream(indented, anyCharacter);
            stream.Start("root"_L1);
            stream.Attribute("x"_L1, text);
            stream.Start("node"_L1);
            stream.Attribute("path"_L1, u"a\\b"_s);
            stream.Start("value"_L1);
            stream.Attribute("name"_L1, {});
            stream.Text(text);
            stream.End();
            stream.Start("empty"_L1);
            stream.Text({});
            stream.End();
            stream.Start("inner"_L1);
            stream.Start("deep"_L1);
            stream.End();
            stream.End();
            stream.Start("holder"_L1);
            stream.Attribute("n"_L1, u"1"_s);
            stream.Element(part.Root());
            EXPECT_EQ(stream.Take(), root.Markup(indented, anyCharacter))
                << indented << anyCharacter;
        }
    }
    TXmlDocument plain("e");
    plain.Root().SetAttribute("a", u"x<&>\"\r\n\t\x01₽😀ё"_s);
    plain.Root().SetText(u"x<&>\"\r\n\t\x01₽😀ё"_s);
    EXPECT_EQ(plain.Root().Markup(false),
              u"<e a=\"x&lt;&amp;&gt;&quot;&#13;&#10;&#9;&#1;&#8381;&#128512;ё\">"
              u"x&lt;&amp;&gt;\"\r\n\t&#1;&#8381;&#128512;ё</e>"_s);

    TXmlMarkupStream stream;
    stream.Start("a"_L1);
    EXPECT_THROW(stream.Attribute("b"_L1, u"x"_s + QChar::Null), EXML);
    EXPECT_THROW(stream.Text(u"x"_s + QChar::Null), EXML);
    stream.Text(u"t"_s);
    EXPECT_THROW(stream.Start("b"_L1), EXML);
}

TEST(Xml, WritesBackInTheEncodingItWasReadIn) {
    const QString body = u"<Шаблон Имя=\"₽ 😀\"><![CDATA[a<b ₽]]></Шаблон>"_s;
    const auto encoded = [&](const QString& name, QStringConverter::Encoding encoding, bool mark) {
        QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom
                                              : QStringConverter::Flag::Default);
        return QByteArray(
            encoder(u"<?xml version=\"1.0\" encoding=\""_s + name + u"\"?>\r\n"_s + body));
    };
    const std::tuple<QByteArray, TXmlEncoding> cases[] = {
        {encoded(u"UTF-8"_s, QStringConverter::Utf8, false), TXmlEncoding::Utf8},
        {encoded(u"UTF-8"_s, QStringConverter::Utf8, true), TXmlEncoding::Utf8WithMark},
        {encoded(u"UTF-16"_s, QStringConverter::Utf16LE, true), TXmlEncoding::Utf16LE},
        {encoded(u"UTF-16"_s, QStringConverter::Utf16BE, true), TXmlEncoding::Utf16BE},
    };
    for (const auto& [bytes, encoding] : cases) {
        const TXmlDocument read = TXmlDocument::FromBytes(bytes);
        EXPECT_EQ(read.SourceEncoding(), encoding);
        EXPECT_EQ(read.ToBytesIn(read.SourceEncoding(), false), bytes);
    }
    // Windows-1251 has no rouble sign or smile: those become references, and the text stays.
    const TXmlDocument fromUtf8 = TXmlDocument::FromBytes(std::get<0>(cases[0]));
    const QByteArray narrow = fromUtf8.ToBytesIn(TXmlEncoding::Windows1251);
    EXPECT_EQ(narrow, fromUtf8.ToBytes());
    EXPECT_TRUE(narrow.contains("&#8381; &#128512;"));
    EXPECT_EQ(TXmlDocument::FromBytes(narrow).SourceEncoding(), TXmlEncoding::Windows1251);
    EXPECT_EQ(TXmlDocument::FromBytes(narrow).Root().Attribute("Имя"), u"₽ 😀");
}

TEST(Xml, EveryWindows1251CharacterReadsAsItsLetter) {
    // High bytes alone and among ASCII runs of every length around a word of eight.
    QByteArray high;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        high += static_cast<char>(byte);
    QByteArray value = high;
    for (int run = 0; run < 20; ++run)
        value += QByteArray(run, 'x') + high.mid(run * 5, 1 + run % 3);
    const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<a v=\"" +
                             value + "\">" + value + "</a>";
    const TXmlDocument read = TXmlDocument::FromBytes(bytes);
    EXPECT_EQ(read.SourceEncoding(), TXmlEncoding::Windows1251);
    EXPECT_EQ(read.Root().Attribute("v"), FromWin1251(value));
    EXPECT_EQ(read.Root().Text(), FromWin1251(value));
    EXPECT_EQ(read.ToBytesIn(TXmlEncoding::Windows1251, false), bytes);
}

TEST(Xml, NamesMatchWholeWhateverTheirScript) {
    const TXmlDocument document = TXmlDocument::FromText(
        u"<Корень Width=\"1\" Имя=\"2\"><Column/><Колонка/><ColumnX/></Корень>"_s);
    const XmlElement root = document.Root();
    const struct {
        XmlElement element;
        QStringView name;
        bool same;
    } cases[] = {
        {root, u"Корень", true},
        {root, u"Корен", false},
        {root, u"КореньX", false},
        {root.Child(), u"Column", true},
        {root.Child(), u"Colum", false},
        {root.Child(), u"ColumnX", false},
        {root.Child(), u"Колонка", false},
        {root.Child().Next(), u"Колонка", true},
        {root.Child().Next(), u"Column", false},
        {{}, u"Column", false},
    };
    for (const auto& [element, name, same] : cases) {
        EXPECT_EQ(element.Is(name.toString()), same) << name.toString().toStdString();
        EXPECT_EQ(SameXmlName(element.Utf8Name(), name), same) << name.toString().toStdString();
    }
    EXPECT_TRUE(SameXmlName("", u""));
    EXPECT_TRUE(root.Child(u"ColumnX"_s).Is("ColumnX"));
    QStringList seen;
    root.ForEachAttribute([&](const char* name, QUtf8StringView value) {
        seen << QString::fromUtf8(name) + u'=' + value.toString();
    });
    EXPECT_EQ(seen, QStringList({u"Width=1"_s, u"Имя=2"_s}));
}

TEST(Xml, ErrorsTellThePlace) {
    EXPECT_THAT(ErrorOf([] { TXmlDocument::FromText("<а>\r\n<б></в>\r\n</а>", "f.xml"); }),
                HasText(u"Ресурс: f.xml\r\nСтрока: 2\r\nСимвол: 6\r\nТекст: <б></в>"));
    EXPECT_THROW(TXmlDocument::FromText("<a/><b/>"), EXML);
    EXPECT_THROW(TXmlDocument::FromText(u"<a>"_s.repeated(9999) + u"</a>"_s.repeated(9999)), EXML);
}

TEST(StartProgram, HandsAFileNameOverWholeAndStartsNoShell) {
    const QString fake =
        WriteTempFile(u"bin/tessara-fake-editor"_s,
                      "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.log\"\n");
    QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(TempPath(u"bin"_s)) + ":" + path);
    const QString name = u"отчет; touch взлом $(touch взлом2).clm"_s;
    StartProgram(u"tessara-fake-editor"_s, {name});
    qputenv("PATH", path);
    for (int wait = 0; wait < 100 && !FileExists(fake + u".log"_s); ++wait)
        QThread::msleep(50);
    QThread::msleep(100);
    EXPECT_EQ(QString::fromUtf8(ReadFile(fake + u".log"_s)), name + u"\n"_s);
    // A shell, had one run, would have made these where the program started.
    EXPECT_FALSE(QDir::current().exists(u"взлом"_s));
    EXPECT_FALSE(QDir::current().exists(u"взлом2"_s));
    EXPECT_THROW(StartProgram(u"tessara-no-such-program"_s, {name}), Exception);
}

} // namespace
} // namespace tessara::test
