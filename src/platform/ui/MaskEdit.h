#pragma once

#include "platform/values/EditMask.h"

#include <QLineEdit>

namespace tessara {

/// A line editor that follows an input mask; without one it is a plain QLineEdit. Use Text and
/// SetText, which keep every character in its position, in place of text and setText.
class TMaskEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    const QString& EditMask() const { return m_maskText; }
    /// Empties the editor when the mask changes. Raises ESyntaxError, and then changes nothing.
    void SetEditMask(const QString& mask);

    /// The value as TEditMask::ToValue gives it; empty while no position is filled.
    QString Text() const;
    void SetText(const QString& value);

    /// Raises, with the caret on the position, when a required position is not filled.
    /// An editor left wholly blank is valid.
    void Validate();

private:
    QString m_maskText;
    TEditMask m_mask;
};

} // namespace tessara
