#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace tessara {

struct TFileType {
    QString extension; ///< with its dot
    QString description;
};

/// What the desktop is told about a program.
struct TProgramInfo {
    QString name;  ///< the file's name, such as "Creator"
    QString title; ///< for the desktop's menus
    QString icon;  ///< a Breeze name
    std::vector<TFileType> fileTypes;
    /// The program that opens the files; the running one when empty.
    QString path;
};

/// Makes the program the user's handler of its file types. The desktop's files are
/// rewritten only when they change; answers whether they did.
bool RegisterFileTypes(const TProgramInfo& program);

/// Hands a file, or a link such as "mailto:", to the desktop's handler of its kind, which runs
/// beside the program. When the desktop has none, or the handler cannot open it, `onFailure`
/// receives the target and the reason in Russian; by default they are shown as an error.
using TOpenFailure = std::function<void(const QString& target, const QString& reason)>;
void OpenWithDesktop(const QString& target, TOpenFailure onFailure = {});

} // namespace tessara
