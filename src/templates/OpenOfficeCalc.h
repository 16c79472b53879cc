#pragma once

#include <QProcess>
#include <QRect>
#include <QString>

#include <memory>

namespace tessara::templates {

/// The office's spreadsheet program driven through its automation bridge: a small helper of ours,
/// run by the system's Python, starts the office on a pipe of this driver's own and carries out
/// one command a line. Calls wait for the helper's answer; its errors come back in our words.
class TOpenOfficeCalc {
public:
    /// Null when the automation cannot be found here (no office, no Python or no bridge for it).
    /// Raises "Для работы необходим Open Office" when it is found and cannot be reached.
    static std::unique_ptr<TOpenOfficeCalc> Create();
    /// Disconnects: closes a document it opened, and ends the office when no other is open.
    ~TOpenOfficeCalc();
    TOpenOfficeCalc(const TOpenOfficeCalc&) = delete;
    TOpenOfficeCalc& operator=(const TOpenOfficeCalc&) = delete;

    /// Loads the file into a window of its own of the bounds' size (in pixels). False when the
    /// office cannot load it as a spreadsheet.
    bool Open(const QString& fileName, const QRect& bounds);
    void SetBounds(const QRect& bounds);
    /// The document stores itself to its file. False, storing nothing, when the user has closed it.
    bool Store();
    /// Closes the document when this driver opened one.
    void CloseDocument();
    /// Closes the document in any case.
    void ForceClose();

    /// The pipe on which the office takes automation calls.
    const QString& PipeName() const { return m_pipe; }

private:
    TOpenOfficeCalc() = default;
    /// Sends one command and answers the value of its "ok"; raises with `what` for an error.
    QString Call(const QStringList& fields, const QString& what, int timeout);
    QString ReadLine(int timeout);

    QProcess m_helper;
    QString m_pipe;
    bool m_opened = false;
};

/// A file URL for the office, with every character escaped that is not a letter, digit, "-", ".",
/// "_", "~" or a folder separator: "%" is "%25" and the blank "%20". Backslashes are separators.
QString FileNameToURL(const QString& fileName);

} // namespace tessara::templates
