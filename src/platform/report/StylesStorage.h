#pragma once

#include "platform/api/ReportStyles.h"
#include "platform/com/ComObject.h"
#include "platform/core/Text.h"

#include <map>
#include <optional>

namespace tessara::report {

/// The styles of the module file Styles.ini.
class TStylesStorage final : public TAutoObject<IZorStorage> {
public:
    QString StyleNames() const override;
    QString NumberFormat(const QString& name) const override;
    Ref<IZorStyle> Style(const QString& name) const override;

    QString CentralizedMask(const QString& name) const override;
    void SetCentralizedMask(const QString& name, const QString& mask) override;
    QString UserMask(const QString& name) const override;
    void SetUserMask(const QString& name, const QString& mask) override;
    void ClearCentralized() override { Edit().centralized.clear(); }
    void ClearUser() override { Edit().user.clear(); }
    void Save() override;

    using TMasks = std::map<QString, QString, TextLess>;

private:
    struct TStyles {
        TMasks centralized;
        TMasks user;
    };

    /// Reads the file when it has not been read since the last save by any storage, unless there
    /// are unsaved changes.
    TStyles& Styles() const;
    TStyles& Edit();

    mutable TStyles m_styles;
    mutable std::optional<int> m_readAfterSave;
    bool m_changed = false;
};

} // namespace tessara::report
