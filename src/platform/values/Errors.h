#pragma once

#include "platform/core/Errors.h"

namespace tessara {

/// A malformed formula, filter or mask. The message quotes the text and names the position.
class ESyntaxError : public Exception {
public:
    /// `position` counts from 0; the message counts from 1.
    ESyntaxError(QStringView source, qsizetype position, const QString& problem);

    qsizetype Position() const { return m_position; }

private:
    qsizetype m_position;
};

/// A well-formed expression that has no value, such as a division by zero.
class EEvaluationError : public Exception {
public:
    using Exception::Exception;
};

} // namespace tessara
