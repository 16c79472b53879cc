#pragma once

#include "platform/api/TemplatesTextModule.h"

#include <QString>

namespace tessara::templates {

class TCustomContainer;

/// How the template of a main window comes and goes: opening, saving, the attached document and
/// every way out of a modified template. Each way out either saves the edits, keeps them on
/// screen, or drops them on an explicit No.
class TTemplateFiles {
public:
    explicit TTemplateFiles(TCustomContainer& main) : m_main(main) {}

    /// Opens each name of a list of lines: a ".clm" adds a page, anything else replaces the
    /// template. Cancelling the save question stops the whole list.
    void OpenFiles(const QString& names, bool join);
    /// What the window's OpenFile does unless a program overrides it.
    void OpenFileDefault(const QString& name, bool join);
    /// The window's OpenFile, once the save question was asked (or not needed) for it.
    void OpenAnswered(const QString& name, bool join);
    /// True while such an open runs: the window's OpenFile asks no second time.
    bool ChangesAnswered() const { return m_answered; }
    /// Saves as "Сохранить" does, or as "Сохранить как..." with `saveAs`. Answers whether the
    /// template was written; false when the user cancelled or declined a question.
    bool Save(bool saveAs);
    /// What the window's SaveToFile does unless a program overrides it.
    void SaveToFileDefault(const QString& name);
    /// The template as text for an attached document; nothing when the user declined to save a
    /// template with errors.
    std::optional<QString> GetTemplateText();
    /// Takes a template that a host program hands over; null lets the current one go. False when
    /// the user cancelled and the old document stays.
    bool AttachDocument(const Ref<ITemplatesTextModule>& module);
    void LoadFromText(const QString& text);
    void ReloadFromFile(const QString& name);

    /// Before the modified template goes: asks "Сохранить изменения в шаблоне?". True when the
    /// caller may go on: the template was saved, or the user answered No.
    bool QuerySave();
    /// The main window's close: true when it may close.
    bool FormClose();
    /// "Выход".
    void Exit();

private:
    void WriteVersionInfo();
    bool CheckBeforeSaving();

    TCustomContainer& m_main;
    bool m_answered = false;
};

} // namespace tessara::templates
