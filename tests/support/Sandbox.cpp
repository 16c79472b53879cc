#include "support/Sandbox.h"

#include "platform/core/Files.h"
#include "platform/core/Installation.h"

#include <QPasswordDigestor>
#include <QStringDecoder>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>

void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << tessara::EscapeToOneLine(text).replace(u'\t', u'→').toStdString() << '"';
}

void PrintTo(QStringView text, std::ostream* out) {
    PrintTo(text.toString(), out);
}

void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << testing::PrintToString(bytes.toStdString());
}

void tessara::PrintTo(const Variant& value, std::ostream* out) {
    *out << "type " << qToUnderlying(value.Type()) << ' ';
    if (value.IsArray())
        *out << testing::PrintToString(value.Items());
    else if (!value.IsObject())
        ::PrintTo(value.ToString(), out);
}

namespace tessara::test {
namespace {

void EnterHome(const QByteArray& home) {
    qputenv("HOME", home);
    qputenv("XDG_RUNTIME_DIR", home);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qunsetenv(name);
}

void LimitFileSize(rlim_t bytes) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = std::min(bytes, limit.rlim_max);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace

TSandbox::TSandbox() : m_outerHome(qgetenv("HOME")) {
    if (!m_home.isValid())
        qFatal("cannot create a temporary home");
    EnterHome(QFile::encodeName(m_home.path()));
}

TSandbox::~TSandbox() {
    SetDataFolder({});
    EnterHome(m_outerHome);
}

QString TempPath(const QString& name) {
    return QDir::home().filePath(name);
}

namespace {

QString FromWindows1251(const QByteArray& bytes) {
    QStringDecoder decode("windows-1251");
    return decode(bytes);
}

QList<QByteArray> UnstampedLines(const QByteArray& text) {
    static const char* const Stamps[] = {
        "Name=\"AuditInformation\"", "Name=\"UpdateDate\"",        "Name=\"UpdateVersion\"",
        "Name=\"CurrentVersion\"",   "Name=\"UpdateVersionDate\"", "Name=\"CurrentVersionDate\"",
    };
    QList<QByteArray> lines;
    for (const QByteArray& line : text.split('\n')) {
        if (std::ranges::any_of(Stamps, [&](const char* stamp) { return line.contains(stamp); }))
            continue;
        // A block that held nothing but stamps goes with them.
        if (line.trimmed() == "</Properties>" && !lines.isEmpty() &&
            lines.back().trimmed() == "<Properties>") {
            lines.removeLast();
            continue;
        }
        lines.append(line);
    }
    return lines;
}

} // namespace

QString SavedDifference(const QByteArray& read, const QByteArray& written) {
    const QList<QByteArray> before = UnstampedLines(read);
    const QList<QByteArray> after = UnstampedLines(written);
    for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i) {
        const QByteArray was = before.value(i);
        const QByteArray is = after.value(i);
        if (was != is)
            return u"line %1: %2 | %3"_s.arg(i + 1).arg(FromWindows1251(was.trimmed()),
                                                        FromWindows1251(is.trimmed()));
    }
    return {};
}

QString WriteTempFile(const QString& name, QByteArrayView bytes) {
    const QString path = TempPath(name);
    ForceDirectories(ExtractFilePath(path));
    SaveFile(path, bytes);
    return path;
}

QString SourcePath(const QString& name) {
    return QStringLiteral(TESSARA_SOURCE_DIR "/") + name;
}

void InstallSetting(const QString& file, const QString& section, const QString& key,
                    const QString& value) {
    const QString folder = TempPath(u"installed"_s);
    if (DataFolder() != folder) {
        std::filesystem::copy(DataFolder().toStdString(), folder.toStdString(),
                              std::filesystem::copy_options::recursive);
        SetDataFolder(folder);
    }
    TIniFile ini = TIniFile::Load(folder + u'/' + file);
    ini.WriteString(section, key, value);
    ini.Save(folder + u'/' + file);
}

void InstallKeyword(const QString& setting, const QString& keyword) {
    const QByteArray hash = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, keyword.toUpper().toUtf8(), "\x01", 1, 32);
    InstallSetting(u"Tessara.ini"_s, u"Keywords"_s, setting,
                   u"pbkdf2-sha256:1:01:"_s + QString::fromLatin1(hash.toHex()));
}

TFullDisk::TFullDisk(qint64 bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    LimitFileSize(bytes);
}

TFullDisk::~TFullDisk() {
    LimitFileSize(RLIM_INFINITY);
}

QString ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& error) {
        return error.Message();
    }
    ADD_FAILURE() << "no exception was raised";
    return {};
}

} // namespace tessara::test
