#pragma once

#include <QString>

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

} // namespace tessara
