#pragma once

#include "platform/api/TemplatesTextModule.h"
#include "platform/com/ComObject.h"

/// A host's template in a process of its own, so that a test can end the host under an editor.
namespace tessara::test {

inline constexpr Guid CLASS_TextModule = "{5B0D7E10-1A2B-4C3D-8E4F-000000000027}";

class TServedTextModule : public Implements<TComObject, ITemplatesTextModule> {
public:
    QString Text() override { return m_text; }
    void SetText(const QString& value) override { m_text = value; }
    QString Caption() override { return m_caption; }
    void SetCaption(const QString& value) override { m_caption = value; }
    bool ReadOnly() override { return m_readOnly; }
    void SetReadOnly(bool value) override { m_readOnly = value; }

private:
    QString m_text;
    QString m_caption;
    bool m_readOnly = false;
};

} // namespace tessara::test
