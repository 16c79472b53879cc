#pragma once

#include "platform/core/Errors.h"
#include "platform/core/Variant.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

/// Lets failed expectations show texts.
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(QStringView text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);

namespace tessara {
void PrintTo(const Variant& value, std::ostream* out);
}

namespace tessara::test {

/// An empty home, with its settings, for this process and its children. Every test runs in one.
class TSandbox {
public:
    TSandbox();
    ~TSandbox();

private:
    QTemporaryDir m_home;
    QByteArray m_outerHome;
};

/// A path in the test's home.
QString TempPath(const QString& name);
/// The first line where a saved template `written` differs from the file it was read from, as
/// "line N: read | written"; empty when they agree. The values that every save stamps anew, who
/// saved and when, are left out of both.
QString SavedDifference(const QByteArray& read, const QByteArray& written);
/// Writes a file there, with its folders, and answers its path.
QString WriteTempFile(const QString& name, QByteArrayView bytes);
/// A path in the source tree, such as "samples/base.clm".
QString SourcePath(const QString& name);

/// Changes an installed ini file for this test only.
void InstallSetting(const QString& file, const QString& section, const QString& key,
                    const QString& value);
/// Makes `keyword` the installation's unlock keyword under `setting`.
void InstallKeyword(const QString& setting, const QString& keyword);

/// While it lives, a write beyond `bytes` fails as on a full disk.
class TFullDisk {
public:
    explicit TFullDisk(qint64 bytes);
    ~TFullDisk();
};

/// The message of the exception that `action` raises; fails the test when it raises none.
QString ErrorOf(const std::function<void()>& action);

MATCHER_P(HasText, part, "holds " + testing::PrintToString(QStringView(part))) {
    return QStringView(arg).contains(QStringView(part));
}

} // namespace tessara::test
