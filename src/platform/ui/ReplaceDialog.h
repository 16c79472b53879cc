#pragma once

#include <QString>

#include <optional>

namespace tessara {

struct TReplaceRequest {
    QString find;
    QString replace;
};

/// "Заменить": the text to find and its replacement. Each of "Найти далее", "Заменить" and
/// "Заменить все" closes it with the two texts; they stay disabled while the text to find is
/// empty. Nothing when cancelled.
std::optional<TReplaceRequest> AskReplace(const QString& find = {}, const QString& replace = {});

} // namespace tessara
