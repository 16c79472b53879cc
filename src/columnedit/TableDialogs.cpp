#include "columnedit/TableDialogs.h"

#include "columnedit/model/TableEntries.h"
#include "framework/AxControlEx.h"
#include "platform/api/ZorEditor.h"
#include "platform/com/Activation.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/grid/CoolGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QPushButton>

namespace tessara::columnedit {

TEditTableInfoDlg::TEditTableInfoDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(u"EditTableInfoDlg"_s);
    setWindowTitle(u"Раскладка"_s);
    m_host = new TAxControl(this, CLASS_ZorEditor);
    m_host->setObjectName(u"pnlTI"_s);
    m_editor = As<IZorEditor>(m_host->GetOleObjectVariant().ToObject());
    if (!m_editor)
        throw Exception(u"Не могу создать ZorEditor.\r\nЗарегистрируйте ZorEdit.ocx"_s);
    m_editor->InitProperties(enmRES);
    m_editor->SetEnabledMainTabs(
        Variant::Array(std::vector<Variant>{Variant(static_cast<int>(tbxEdit))}));
    m_editor->SetEnableCheckCols(true);
    m_editor->SetCheckType(CheckF1Template);
    Column{LayoutItem(m_host).Grow(), OkCancel{}}.AttachTo(this);
    resize(900, 600);
    (new TFormSaver(this, u"Software\\tovena\\Tessara\\ZorEdit\\ResEditor"_s))->Load();
}

bool TEditTableInfoDlg::Execute(const Ref<ITableInfoX>& columns,
                                const Ref<ITableInfoX>& clmTemplate) {
    const Ref<ITableInfoX> copy = columns->Clone();
    m_editor->SetTemplate(copy);
    if (clmTemplate)
        m_editor->SetClmTemplate(clmTemplate);
    if (exec() != QDialog::Accepted)
        return false;
    m_editor->ApplyUpdates();
    columns->Assign(copy);
    return true;
}

TfmRegEditTable::TfmRegEditTable(QWidget* parent)
    : QDialog(parent), cgData(Make<TCoolGrid>(u"cgData")) {
    setObjectName(u"fmRegEditTable"_s);
    setWindowTitle(u"Табличные данные"_s);
    ssData.setObjectName(u"ssData"_s);
    cgData->SetDataSet(&ssData);
    auto* save = Make<QPushButton>(u"btSave", u"Сохранить"_s);
    auto* cancel = Make<QPushButton>(u"btCancel", u"Отмена"_s);
    auto* exportButton = Make<QPushButton>(u"btExport", u"Экспорт"_s);
    exportButton->setToolTip(u"Экспорт таблицы в формате реестра..."_s);
    save->setDefault(true);
    Connect(save, &QPushButton::clicked, this, [this] { accept(); });
    Connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    Connect(exportButton, &QPushButton::clicked, this, [this] { Export(); });
    Column{LayoutItem(cgData).Grow(), Row{exportButton, Stretch{}, save, cancel}}.AttachTo(this);
    resize(700, 450);
}

bool TfmRegEditTable::Edit(TStream& stream, const QString& path, bool xmlMode,
                           const QString& name) {
    m_path = path;
    m_name = name;
    m_xmlMode = xmlMode;
    stream.Seek(0);
    ssData.Close();
    ssData.DestroyFields();
    ReadTableEntryEx(ssData, stream, CombineFlag::Replace);
    cgData->SetDataSet(nullptr);
    cgData->SetDataSet(&ssData);
    const bool saved = exec() == QDialog::Accepted;
    if (saved) {
        ssData.CheckBrowseMode();
        stream.Clear();
        if (ssData.Fields().Count() > 0)
            WriteTableEntry(ssData, stream);
    }
    ssData.Close();
    return saved;
}

void TfmRegEditTable::Export() {
    ssData.CheckBrowseMode();
    if (!ssData.Active() || ssData.IsEmpty())
        return;
    if (ssData.KeyFieldNames.isEmpty() &&
        RussMessageDlg(u"Не задано ключевое поле, вы уверены, что хотите продолжить?"_s,
                       MsgType::Warning, Button::Yes | Button::No) != Button::Yes)
        return;
    TFileDialog dialog{u"Экспорт таблицы"_s, u"Реестр в XML (*.xml)|*.xml"_s, u"xml"_s,
                       m_name + u".xml"_s};
    dialog.confirmOverwrite = false;
    const QString file = dialog.Save();
    if (file.isEmpty())
        return;
    int flags = m_xmlMode ? 0 : ExportFlag::Hex;
    if (FileExists(file)) {
        const Button answer =
            MessageView(u"Файл существует. Дописать его?"_s, u"Запрос"_s, MsgType::Confirmation,
                        Button::Yes | Button::No | Button::Cancel);
        if (answer == Button::Cancel)
            return;
        if (answer == Button::Yes)
            flags |= ExportFlag::Append;
    }
    ExportTableToXML(ssData, file, m_path, flags, m_name);
}

} // namespace tessara::columnedit
