#pragma once

#include <QString>

namespace tessara {

/// Writes lines to the program's log file, each marked with the name of its source.
/// A log that cannot be written is no error.
class TLog {
public:
    explicit TLog(QString source = {}) : m_source(std::move(source)) {}

    void Message(const QString& text) const;
    void Error(const QString& text) const;

    static QString FileName();

private:
    QString m_source;
};

/// The application log.
const TLog& AppLog();

} // namespace tessara
