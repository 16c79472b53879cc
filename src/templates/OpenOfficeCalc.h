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
    /// The name of the office that the automation starts, as its users know it: "LibreOffice
    /// Calc" or "OpenOffice Calc" by where the office is installed, else its program's name.
    static QString OfficeName();
    /// Disconnects: closes a document it opened, and ends the office when no other is open.
    ~TOpenOfficeCalc();
    TOpenOfficeCalc(const TOpenOfficeCalc&) = delete;
    TOpenOfficeCalc& operator=(const TOpenOfficeCalc&) = delete;

    /// Loads the file into a frame inside the X window `parent`, or into a window of its own of
    /// the bounds' size when `parent` is 0 or the office cannot draw into it (see `Inside`).
    /// Bounds are pixels, within `parent` when the frame is there. False when the office cannot
    /// load the file as a spreadsheet.
    bool Open(const QString& fileName, const QRect& bounds, quint32 parent = 0);
    /// Whether the document shows inside the parent window given to Open.
    bool Inside() const { return m_inside; }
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
    /// Sends one command and answers the values of its "ok", tab-separated; raises with `what`
    /// for an error.
    QString Call(const QStringList& fields, const QString& what, int timeout);
    QString ReadLine(int timeout);

    QProcess m_helper;
    QString m_pipe;
    bool m_opened = false;
    bool m_inside = false;
};

/// A file URL for the office, with every character escaped that is not a letter, digit, "-", ".",
/// "_", "~" or a folder separator: "%" is "%25" and the blank "%20". Backslashes are separators.
QString FileNameToURL(const QString& fileName);

} // namespace tessara::templates
