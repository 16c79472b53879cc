#pragma once

#include "platform/api/ZorEditorTypes.h"

#include <QStringList>

#include <initializer_list>
#include <optional>
#include <vector>

/// Which column properties a kind of template has. The editor keeps them as a sorted list of the
/// inspector rows' tab names; a property is enabled when its tab name is listed.
namespace tessara::columnedit {

inline constexpr int PropertyCount = 85;

/// The tab name of a property; empty for a number outside the enumeration.
QString TabName(TxProperty property);

class TEnabledProperties {
public:
    /// Replaces the list; duplicates are kept once.
    void SetTabs(const QStringList& tabs);
    void SetProperties(const std::vector<TxProperty>& properties);
    void AddTab(const QString& tab);
    void Clear() { m_tabs.clear(); }

    const QStringList& Tabs() const { return m_tabs; }
    bool HasTab(const QString& tab) const;
    /// Whether at least one of them is enabled.
    bool IsPropEnabled(std::initializer_list<TxProperty> properties) const;
    bool IsPropEnabled(TxProperty property) const { return IsPropEnabled({property}); }

private:
    QStringList m_tabs; ///< sorted, ignoring case
};

/// The properties and the check type of a kind of template; nothing for a kind without them.
struct TKindSettings {
    std::vector<TxProperty> properties;
    TxCheckCols checkType = CheckF1Template;
};
std::optional<TKindSettings> KindSettings(TxEnumTmplTypes kind);

/// The tab name of each page of the editor, by TxMainTabs.
QString MainTabName(TxMainTabs tab);

} // namespace tessara::columnedit
