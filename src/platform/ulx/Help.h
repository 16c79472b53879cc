#pragma once

#include "platform/ulx/Program.h"

namespace tessara::ulx {

/// One chapter of the help on what a program can use.
struct THelpTopic {
    QString Title;
    QStringList Lines;
};

/// The host's functions and values, the functions of each module, and each type with known
/// members. A topic that would be empty is left out.
std::vector<THelpTopic> HelpTopics(const TProgram& program);

/// The topics as plain text, each title above its indented lines.
QStringList HelpLines(const std::vector<THelpTopic>& topics);

} // namespace tessara::ulx
