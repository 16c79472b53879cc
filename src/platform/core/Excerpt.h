#pragma once

#include <QString>

namespace tessara {

/// How much of a text from outside (a file, a peer, the user) a message quotes.
constexpr qsizetype ExcerptLength = 120;
/// The text as a message quotes it: whole when it is short enough, else its start and its end
/// about a "…", `length` characters in all.
QString Excerpt(QStringView text, qsizetype length = ExcerptLength);
/// A message that a window can lay out: every stretch without blanks is an excerpt, and a long
/// message keeps its first lines and characters, ending in "…".
QString ReadableMessage(QStringView message);

} // namespace tessara
