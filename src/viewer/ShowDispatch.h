#pragma once

#include "platform/com/TypeInfo.h"

#include <QDialog>

class QTabWidget;

namespace tessara {
class TObjectInspector;
}

namespace tessara::viewer {

/// The object viewer: an automation object's properties with their values, its indexed
/// properties and its other members, from its member table.
class TfShowDispatch : public QDialog {
public:
    explicit TfShowDispatch(QWidget* parent = nullptr);

    /// Fills both pages anew and shows the window modally.
    void ShowDispatch(const Ref<IDispatch>& object);
    /// The filling alone.
    void Fill(const Ref<IDispatch>& object);
    TObjectInspector& Properties() const { return *oiProperties; }
    TObjectInspector& Methods() const { return *oiMethods; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TMemberEntry {
        DispId id;
        QString name;
        QString type;
        QStringList parameters; ///< "name: type" each.
    };

    void PressProperty(const TMemberEntry& entry);

    QTabWidget* pgMain;
    TObjectInspector* oiProperties;
    TObjectInspector* oiMethods;
    Ref<IDispatch> m_object;
    std::vector<std::unique_ptr<TMemberEntry>> m_entries;
};

/// The automation type name of a member's type: "Integer", "Float", "String", "IDispatch",
/// "Variant", "IUnknown", "ENUM", "Interface" or a dispatch interface's own name.
QString MemberTypeText(const TTypeDesc& type);
/// "(variant array)", "$<address> (IUnknown)" or "(IDispatch)", or the value's text.
QString DispatchValueText(const Variant& value);

} // namespace tessara::viewer
