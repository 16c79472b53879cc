#include "templates/TemplateFiles.h"

#include "columnedit/model/AuditInfo.h"
#include "platform/api/ZorEditorTypes.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "templates/CustomContainer.h"
#include "templates/CustomPageEditor.h"
#include "templates/FileQuestions.h"
#include "templates/RecentFiles.h"
#include "templates/TemplateWindow.h"
#include "templates/model/EditorTools.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QThread>

namespace tessara::templates {
namespace {

const QString ErrorsQuestion = u"Возможно в шаблоне присутствуют ошибки."_s;

} // namespace

void TTemplateFiles::OpenFiles(const QString& names, bool join) {
    const bool builtIn = HasTextPrefix(names, u"@@");
    for (QString name : SplitLines(names)) {
        name = name.trimmed();
        if (!builtIn)
            name = ExpandLongFileName(name);
        const bool isClm = SameText(ExtractFileExt(name), u".clm");
        if (m_main.Modified() && !isClm && !QuerySave())
            return;
        if (isClm || name == DefaultClm)
            m_main.AddPage(nullptr, name);
        else
            OpenAnswered(name, join);
        // Only a file that opened is a recent one; a window may also have declined to open it.
        const bool opened = isClm || join || SameText(m_main.FileName(), name);
        if (name != DefaultClm && !join && opened)
            m_main.RecentFiles().Add(name);
    }
}

void TTemplateFiles::OpenAnswered(const QString& name, bool join) {
    const QScopedValueRollback answered(m_answered, true);
    m_main.OpenFile(name, join);
}

void TTemplateFiles::OpenFileDefault(const QString& name, bool join) {
    m_main.CloseAll();
    m_main.SetPageCount(0);
    try {
        m_main.Templates().Clear();
        if (join) {
            m_main.SetFileName({});
            m_main.Templates().LoadFromFiles(name);
        } else {
            m_main.SetFileName(name);
            m_main.Templates().LoadFromFile(name);
        }
        m_main.BuildEditors();
        m_main.SetModified(false);
        if (TCustomPageEditor* first = m_main.FindPageWindow(0))
            m_main.ActivatePage(*first);
    } catch (...) {
        // A template that could not be read leaves an empty window without a name, so that no
        // later save can write over the file.
        m_main.CloseAll();
        m_main.Templates().Clear();
        m_main.SetFileName({});
        m_main.SetModified(false);
        throw;
    }
}

bool TTemplateFiles::CheckBeforeSaving() {
    m_main.NoErrors = true;
    m_main.ErrorReport.clear();
    m_main.tbCheckClick(false);
    if (m_main.NoErrors || !m_main.WarningEnabled(wrnxCheckCols))
        return true;
    const QString question =
        ErrorsQuestion + u"\r\n"_s + m_main.ErrorReport + u"\r\nСохранить шаблон?"_s;
    return RussMessageDlg(question, MsgType::Warning, Button::Yes | Button::No) == Button::Yes;
}

bool TTemplateFiles::Save(bool saveAs) {
    if (m_main.Module()) {
        if (saveAs) {
            if (!GetTemplateText())
                return false;
            // The dialog asks no question of its own once a file save has turned it off.
            m_main.SveDlg.confirmOverwrite = false;
            const QString name = m_main.SveDlg.Save();
            if (name.isEmpty() || (FileExists(name) && !ConfirmReplace(name)))
                return false;
            m_main.Templates().SaveToFile(name);
            return true;
        }
        const std::optional<QString> text = GetTemplateText();
        if (!text)
            return false;
        m_main.Module()->SetText(*text);
        m_main.SetModified(false);
        return true;
    }
    QString name = m_main.FileName();
    if (name.trimmed().isEmpty() || saveAs) {
        m_main.SveDlg.confirmOverwrite = false;
        m_main.SveDlg.fileName = name.isEmpty() ? u"Шаблон"_s : name;
        name = m_main.SveDlg.Save();
        if (name.isEmpty())
            return false;
        if (FileExists(name) && !ConfirmReplace(name))
            return false;
    }
    m_main.SetFileName(name);
    if (!CheckBeforeSaving())
        return false;
    if (!AllowWritingReadOnly(name, m_main.WarningEnabled(wrnxReadOnly)))
        return false;
    m_main.RecentFiles().Add(name);
    m_main.SaveToFile(name);
    return true;
}

void TTemplateFiles::WriteVersionInfo() {
    const Ref templates = m_main.Templates().Templates();
    columnedit::UpdateLastAuditEntry(templates);
}

void TTemplateFiles::SaveToFileDefault(const QString& name) {
    const QList<TCustomPageEditor*> pages = m_main.PageWindows();
    m_main.ShowProgress(pages.size() + 1);
    try {
        for (int i = 0; i < pages.size(); ++i) {
            pages[i]->StoreToTemplate(false);
            m_main.StepProgress(i + 2);
        }
        WriteVersionInfo();
        m_main.BeforeSave();
        m_main.Templates().SaveToFile(name);
    } catch (...) {
        m_main.HideProgress();
        throw;
    }
    m_main.HideProgress();
    m_main.SetModified(false);
}

std::optional<QString> TTemplateFiles::GetTemplateText() {
    if (m_main.ModuleReadOnly())
        return m_main.Templates().Templates()->Text();
    if (!CheckBeforeSaving())
        return std::nullopt;
    const QList<TCustomPageEditor*> pages = m_main.PageWindows();
    for (TCustomPageEditor* page : pages)
        page->StoreToTemplate(false);
    WriteVersionInfo();
    m_main.Templates().StoreAll();
    return m_main.Templates().Templates()->Text();
}

bool TTemplateFiles::AttachDocument(const Ref<ITemplatesTextModule>& module) {
    if (QWidget* window = m_main.window()) {
        window->raise();
        window->activateWindow();
    }
    if (m_main.Module() && m_main.Modified() && !QuerySave())
        return false;
    m_main.CloseAll();
    m_main.SetModule(module);
    if (!module)
        return true;
    try {
        m_main.SetFileName(module->Caption());
        LoadFromText(module->Text());
    } catch (...) {
        // A template that cannot be read leaves an empty window that holds no module, so that
        // nothing can be put back into it.
        m_main.CloseAll();
        m_main.Templates().Clear();
        m_main.SetModified(false);
        m_main.SetFileName({});
        throw;
    }
    if (TCustomPageEditor* first = m_main.FindPageWindow(0))
        m_main.ActivatePage(*first);
    if (QAction* page = m_main.Action(u"tbAddNewPage"))
        page->setVisible(false);
    if (QAction* reload = m_main.Action(u"tbTemplate"))
        reload->setVisible(true);
    return true;
}

void TTemplateFiles::LoadFromText(const QString& text) {
    m_main.Templates().LoadFromText(text);
    m_main.BuildEditors();
    m_main.SetModified(false);
}

void TTemplateFiles::ReloadFromFile(const QString& name) {
    m_main.Templates().LoadFromFile(name);
    m_main.BuildEditors();
}

bool TTemplateFiles::QuerySave() {
    return QuerySaveChanges([this] { return Save(false); });
}

bool TTemplateFiles::FormClose() {
    for (TCustomPageEditor* page : m_main.PageWindows())
        page->AcceptExcelEdit(true);
    if (m_main.Modified() && !QuerySave())
        return false;
    m_main.CloseAll();
    return true;
}

void TTemplateFiles::Exit() {
    if (m_main.Module() && !AttachDocument(nullptr))
        return;
    m_main.close();
}

} // namespace tessara::templates
