#pragma once

#include "debugger/model/EditorSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class QTabWidget;

namespace tessara::debugger {

/// Edits a copy of the editor settings: colours and styles of the words, font, line and mark
/// colours, wrap margin, caret, folding, and the code templates.
class TfmStyle : public QDialog {
public:
    TfmStyle(const TDebuggerEditorSettings& settings, QWidget* parent);

    /// The settings as the dialog leaves them; the templates are taken from the grid.
    TDebuggerEditorSettings Settings() const;
    /// The name of the preset that the settings match, or "Пользовательский".
    QString PresetText() const;
    void ChoosePreset(int preset);
    QTableWidget* TemplateGrid() const { return m_templates; }

private:
    QWidget* BuildGeneral();
    QWidget* BuildTemplates();
    void Fill();
    void Changed();
    QLineEdit* ColourEdit(int index);
    QWidget* StyleEdit(int index);
    QLineEdit* BackgroundEdit();

    TDebuggerEditorSettings m_settings;
    bool m_filling = false;
    bool m_fontPicked = false;
    QComboBox* m_preset;
    QFontComboBox* m_font;
    QSpinBox* m_size;
    QSpinBox* m_wrap;
    QComboBox* m_caret;
    QCheckBox* m_folding;
    QCheckBox* m_alwaysShow;
    QComboBox* m_onOpen;
    QCheckBox* m_userSections;
    QTableWidget* m_templates;
    QTabWidget* m_pages;
    std::vector<std::pair<int, QLineEdit*>> m_colours;
    std::vector<std::pair<int, std::array<QCheckBox*, 4>>> m_styles;
    QLineEdit* m_background = nullptr;
};

/// "#RRGGBB", or the system colour's name.
QString ColourText(quint32 value);
/// Nothing for a text that is no colour.
std::optional<quint32> ParseColour(const QString& text);

} // namespace tessara::debugger
