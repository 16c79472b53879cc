#pragma once

#include "platform/core/Unknown.h"

#include <QDialog>

namespace tessara {
class IStaticSet;
class TObjectInspector;
} // namespace tessara

namespace tessara::viewer {

/// The statistics of a script's static set: its settings, and each field's.
class TfStaticSetProperties : public QDialog {
public:
    explicit TfStaticSetProperties(QWidget* parent = nullptr);

    /// Fills the window and shows it modally; nothing for null.
    void Execute(const Ref<IStaticSet>& dataSet);
    /// The filling alone.
    void Fill(const Ref<IStaticSet>& dataSet);
    TObjectInspector& Inspector() const { return *oiPropStaticSet; }

private:
    TObjectInspector* oiPropStaticSet;
    Ref<IStaticSet> m_dataSet;
};

} // namespace tessara::viewer
