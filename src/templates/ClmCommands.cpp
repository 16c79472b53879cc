#include "templates/ClmCommands.h"

#include "platform/api/ZorEditorTypes.h"
#include "platform/com/Activation.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "templates/model/EditorTools.h"

#include <QCoreApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>

namespace tessara::templates {

Ref<IZorEditor> CreateZorEditor() {
    return CreateObject<IZorEditor>(CLASS_ZorEditor,
                                    u"Не могу создать ZorEditor.\r\nЗарегистрируйте ZorEdit.ocx"_s);
}

void TClmCommands::RequireSource() const {
    if (m_page.source() == DefaultClm)
        throw Exception(m_page.noSourceText);
}

void TClmCommands::Refresh() {
    RequireSource();
    if (m_page.refreshAlone) {
        m_page.control()->LoadClmTemplate(m_page.source(), {}, false, true, false);
        m_clmRead = true;
    } else {
        m_clmRead = false;
        BeforeReadCLMTemplate();
    }
    m_page.control()->RefreshCLMTemplate();
    if (m_page.refreshed)
        m_page.refreshed();
}

void TClmCommands::SetSource(TxSourceTypes type) {
    const QString chosen = m_page.control()->SelectSource(type, m_page.source());
    m_page.setSource(chosen);
    Refresh();
}

void TClmCommands::ShowClmFileName() {
    RequireSource();
    const QString files = m_page.control()->LoadClmTemplate(
        m_page.source(), m_page.templateFileName(), false, false, true);
    const QString text = u"Текущий файл настроек : %1%2"_s.arg(LineBreak, files);
    if (m_page.showMessage)
        m_page.showMessage(text);
    else
        ShowMessageBox(text);
}

void TClmCommands::LoadClm() {
    m_page.control()->OpenSourceInEditor(m_page.source(), m_page.templateFileName());
}

void TClmCommands::EditClmSource() {
    const QString old = m_page.source();
    const QString edited = EditClmSourceList(old);
    if (SplitLines(edited) != SplitLines(old)) {
        m_page.setSource(edited);
        Refresh();
    }
}

void TClmCommands::SetPath() {
    if (m_page.project().isEmpty())
        throw Exception(u"Не задан проект"_s);
    if (m_page.choosePath)
        m_page.choosePath(m_page.control());
    else
        ChooseClmFolder(m_page.control());
}

void TClmCommands::BeforeReadCLMTemplate() {
    if (m_clmRead)
        return;
    // Without a project the control is asked to load an empty name, which it answers as having
    // no settings.
    const QString source =
        m_page.project().isEmpty() && !m_page.readWithoutProject ? QString() : m_page.source();
    if (source != DefaultClm)
        m_page.control()->LoadClmTemplate(source, m_page.templateFileName(), false,
                                          m_page.warningEnabled(wrnxClmNotFound), false);
    m_clmRead = true;
}

QString ProgramIniFileName() {
    return ChangeFileExt(QCoreApplication::applicationFilePath(), u".ini"_s);
}

void ChooseClmFolder(const Ref<IZorEditor>& control) {
    const QString folder =
        BrowseFolder(u"Каталог с clm-файлами настроек колонок"_s, control->RealClmTemplatePath());
    if (!folder.isEmpty())
        control->SetRealClmTemplatePath(folder);
}

namespace {

bool IsListedClm(const QString& line) {
    return !line.trimmed().isEmpty() && line != DefaultClm;
}

/// The list of clm files of a page, with its own column control to choose and open them.
class TClmSourceEditor : public QDialog {
public:
    explicit TClmSourceEditor(const QString& source) : QDialog(DialogOwner()) {
        setObjectName(u"ClmSourceEditor"_s);
        setWindowTitle(u"Редактор набора файлов настроек"_s);
        setMinimumSize(360, 160);
        resize(344, 282);
        lbClmSource->setObjectName(u"lbClmSource"_s);
        lbClmSource->setSelectionMode(QAbstractItemView::ExtendedSelection);
        for (const QString& line : SplitLines(source)) {
            if (IsListedClm(line))
                lbClmSource->addItem(line);
        }
        tbOpenClm->setObjectName(u"tbOpenClm"_s);
        tbAddClm->setObjectName(u"tbAddClm"_s);
        tbDelClm->setObjectName(u"tbDelClm"_s);
        Connect(tbOpenClm, &QPushButton::clicked, this, [this] { tbOpenClmClick(); });
        Connect(tbAddClm, &QPushButton::clicked, this, [this] { tbAddClmClick(); });
        Connect(tbDelClm, &QPushButton::clicked, this, [this] { tbDelClmClick(); });
        Column{lbClmSource, Row{Stretch{}, tbOpenClm, tbAddClm, tbDelClm}}.AttachTo(this);
    }

    /// The lines as the list holds them, whichever way the window was closed.
    QString Result() const {
        QStringList lines;
        for (int i = 0; i < lbClmSource->count(); ++i)
            lines.append(lbClmSource->item(i)->text());
        const QString text = lines.join(LineBreak);
        return text.trimmed().isEmpty() ? DefaultClm : text;
    }

private:
    const Ref<IZorEditor>& Control() {
        if (!m_control)
            m_control = CreateZorEditor();
        return m_control;
    }

    void tbOpenClmClick() {
        QStringList selected;
        for (const QListWidgetItem* item : lbClmSource->selectedItems())
            selected.append(item->text());
        if (!selected.isEmpty())
            Control()->OpenSourceInEditor(selected.join(LineBreak), {});
    }

    void tbAddClmClick() {
        for (const QString& line : SplitLines(Control()->SelectSource(txsFile, {}))) {
            if (IsListedClm(line))
                lbClmSource->addItem(line.trimmed());
        }
    }

    void tbDelClmClick() { qDeleteAll(lbClmSource->selectedItems()); }

    QListWidget* lbClmSource = new QListWidget;
    QPushButton* tbOpenClm = new QPushButton(u"Открыть"_s);
    QPushButton* tbAddClm = new QPushButton(u"Добавить"_s);
    QPushButton* tbDelClm = new QPushButton(u"Удалить"_s);
    Ref<IZorEditor> m_control;
};

} // namespace

QString EditClmSourceList(const QString& source) {
    if (source.contains(SourceClm))
        return source;
    TClmSourceEditor editor(source);
    editor.exec();
    return editor.Result();
}

} // namespace tessara::templates
