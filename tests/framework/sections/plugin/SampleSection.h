#pragma once

#include "framework/sections/DecoratedSection.h"

#include <QLabel>

namespace tessara::test {

/// A small decorated section of the test plug-in SampleSection.so (in the build tree's tests/):
/// its menu has an item of every kind, and it has buttons and status panels.
inline constexpr Guid CLASS_SampleSection = "{4E2B7BF1-93C5-4D18-B6F2-0A7C15D9E301}";

/// Commands of the sample's menu.
namespace SampleCommand {
enum : quint16 { Refresh = 1, ListView, TableView, Details, Unavailable, Secret, Zoom, About };
}

class TSampleSection : public TDecoratedProjectSection {
public:
    static constexpr Guid ClassId = CLASS_SampleSection;
    static constexpr QStringView ProgId = u"SectionSample.SampleSection";

    TSampleSection();

    /// The text that the last command left on the form.
    QString LastCommand() const { return m_lastCommand->text(); }

private:
    void BuildMenu();
    void BuildButtons();
    void Command(const QString& caption);

    TMainMenu* m_menu;
    TImageList* m_images;
    TButtonList* m_buttons;
    TStatusBarWrapper* m_panels;
    QLabel* m_lastCommand;
};

} // namespace tessara::test
