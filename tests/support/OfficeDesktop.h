#pragma once

#include <QProcess>
#include <QString>

namespace tessara::test {

/// A private X server on which the office shows its windows, for tests that drive the real
/// spreadsheet program through its automation. Sets DISPLAY for the programs this test starts
/// while it lives.
class TOfficeDesktop {
public:
    /// With `ownServer` false the office shows on the X server of the tests themselves.
    explicit TOfficeDesktop(bool ownServer = true);
    ~TOfficeDesktop();
    TOfficeDesktop(const TOfficeDesktop&) = delete;
    TOfficeDesktop& operator=(const TOfficeDesktop&) = delete;

    /// Empty when the office, its automation for the system's Python and an X server are there;
    /// else what is missing, for the test to skip.
    const QString& Missing() const { return m_missing; }

    /// What the user does in the office's window: runs Python `code` with `desktop` bound to the
    /// office on `pipe` and `document` to the book that it shows from `fileName` (none for an
    /// empty name). False when the code failed or no such book is open.
    bool Edit(const QString& pipe, const QString& fileName, const QString& code) const;
    /// Whether the office on `pipe` still answers.
    bool OfficeRuns(const QString& pipe) const;

private:
    QProcess m_server;
    QString m_missing;
    QByteArray m_oldDisplay;
};

/// While it lives, the search path is the folder "bin" of the test's home, which holds every
/// program of the search path but the office, and where the test may put programs of its own: an
/// edit of a sheet goes to the user's spreadsheet program.
class TWithoutOffice {
public:
    TWithoutOffice();
    ~TWithoutOffice();
    TWithoutOffice(const TWithoutOffice&) = delete;
    TWithoutOffice& operator=(const TWithoutOffice&) = delete;

private:
    QByteArray m_path;
};

} // namespace tessara::test
