#include "cells/tabells/TabellsSettings.h"
#include "platform/core/Text.h"

#include "cells/model/CellStructure.h"
#include "cells/model/GlobalContainer.h"
#include "cells/tabells/CellFormatBar.h"
#include "cells/tabells/CellParamsBar.h"
#include "cells/tabells/FileCommands.h"
#include "cells/tabells/InspectorPlacement.h"
#include "cells/tabells/TabellsWindow.h"
#include "cells/tabells/TextFormatBar.h"
#include "cells/tabells/ToolFields.h"
#include "cells/tabells/ViewCommands.h"
#include "platform/core/Files.h"
#include "platform/core/Settings.h"
#include "platform/core/SldUtils.h"
#include "platform/ui/Actions.h"
#include "platform/ui/FileTypes.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace tessara::cells {
namespace {

const QString ToolsKey = u"Software\\Tabells\\Tools"_s;
const QString RestoreKey = u"Software\\Tabells\\Restore"_s;

void WriteStringList(TStream& stream, const QStringList& list) {
    WriteStreamInt(&stream, static_cast<int>(list.size()));
    for (const QString& item : list)
        WriteStreamString(&stream, item);
}

/// Leaves the list alone when the stream has no count.
void ReadStringList(TStream& stream, QStringList& list) {
    if (!StreamHasBytes(&stream, 4))
        return;
    const int count = ReadStreamInt(&stream);
    list.clear();
    for (int i = 0; i < count && StreamHasBytes(&stream, 4); ++i)
        list.append(ReadStreamString(&stream));
}

/// The folder of a dialog's file name, without its trailing separator.
QString FolderOf(const QString& fileName) {
    QString folder = ExtractFilePath(fileName);
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return folder;
}

} // namespace

TTabellsSettings::TTabellsSettings(TTabellsWindow& main) : m_main(main) {
    mi_Options = MakeAction(&main, {u"mi_Options", u"&Настройки ...", u"configure"},
                            [this] { OptionsClick(); });
    mi_About = MakeAction(&main, {u"mi_About", u"&О программе ...", u"help-about"},
                          [this] { AboutClick(); });
}

void TTabellsSettings::LoadSettings() {
    const TSettings tools(ToolsKey);
    TViewCommands& view = m_main.ViewCommands();
    if (tools.Exists()) {
        // A value that is missing or mistyped takes its default, whatever the others hold.
        view.SetBarVisible(m_main.TextBar().tb_TextFormat, tools.ReadBool(u"TextFormat"_s, true));
        view.SetBarVisible(m_main.CellBar().tb_CellFormat, tools.ReadBool(u"CellFormat"_s, true));
        view.SetBarVisible(m_main.ParamsBar().tb_CellParams, tools.ReadBool(u"CellParams"_s, true));
        view.SetBarVisible(m_main.statusBar(), tools.ReadBool(u"AppStatus"_s, true));
        m_main.SetOptions(static_cast<quint32>(
            tools.ReadInteger(u"Options"_s, static_cast<int>(DefaultTabellsOptions))));
        m_main.Files().DefaultFile =
            IfEmpty(tools.ReadString(u"DefaultFile"_s), m_main.Files().DefaultFile);
    } else {
        m_main.SetOptions(DefaultTabellsOptions);
    }
    const TSettings restore(RestoreKey);
    for (auto [name, dialog] : {std::pair{u"OpenDir"_s, &m_main.Files().OpenDialog()},
                                std::pair{u"SaveDir"_s, &m_main.Files().SaveDialog()}}) {
        const QString folder = restore.ReadString(name);
        if (!folder.isEmpty())
            dialog->fileName = folder + u"/*.cll"_s;
    }
    fs_Tabells = new TFormSaver(&m_main, u"Tabells\\Forms"_s, foPlacement | foSaveSplitters,
                                u"RestoreList"_s);
    fs_Tabells->OnSave = [this](TStream& stream) { SaveForm(stream); };
    fs_Tabells->OnLoad = [this](TStream& stream) { LoadForm(stream); };
    fs_Tabells->Load();
}

void TTabellsSettings::SaveSettings() {
    try {
        TSettings tools(ToolsKey);
        TViewCommands& view = m_main.ViewCommands();
        tools.WriteBool(u"TextFormat"_s, view.BarVisible(m_main.TextBar().tb_TextFormat));
        tools.WriteBool(u"CellFormat"_s, view.BarVisible(m_main.CellBar().tb_CellFormat));
        tools.WriteBool(u"CellParams"_s, view.BarVisible(m_main.ParamsBar().tb_CellParams));
        tools.WriteBool(u"AppStatus"_s, view.BarVisible(m_main.statusBar()));
        tools.WriteInteger(u"Options"_s, static_cast<int>(m_main.Options()));
    } catch (const std::exception&) {
        // A key that cannot be written keeps its old values.
    }
    try {
        TSettings restore(RestoreKey);
        restore.WriteString(u"OpenDir"_s, FolderOf(m_main.Files().OpenDialog().fileName));
        // One folder above the last save, as earlier versions kept it.
        restore.WriteString(u"SaveDir"_s, FolderOf(FolderOf(m_main.Files().SaveDialog().fileName)));
    } catch (const std::exception&) {
    }
    if (fs_Tabells)
        fs_Tabells->Save();
}

void TTabellsSettings::SaveForm(TStream& stream) {
    WriteStreamInt(&stream, ShowBoundaries() ? 1 : 0);
    WriteStringList(stream, m_main.Files().RecentFiles());
    const TInspectorPlacement& placement = m_main.InspectorPlacement();
    WriteStreamInt(&stream, placement.SavedSize());
    WriteStreamInt(&stream, placement.Alignment());
}

void TTabellsSettings::LoadForm(TStream& stream) {
    SetShowBoundaries(ReadStreamInt(&stream) == 1);
    QStringList recent = m_main.Files().RecentFiles();
    ReadStringList(stream, recent);
    m_main.Files().SetRecentFiles(recent);
    const int size = ReadStreamInt(&stream);
    const int alignment = ReadStreamInt(&stream);
    m_main.InspectorPlacement().Restore(size, alignment);
}

bool TTabellsSettings::OptionsClick() {
    TModal<TOptionsDialog> dialog;
    dialog->SetValue(m_main.Options());
    if (!dialog.Execute())
        return false;
    m_main.SetOptions(dialog->Value());
    return true;
}

void TTabellsSettings::AboutClick() {
    TModal<TAboutBox> box;
    box.Execute();
}

TOptionsDialog::TOptionsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(u"dl_Options"_s);
    setWindowTitle(u"Параметры системы"_s);
    auto* column = new QWidget;
    auto* box = new QVBoxLayout(column);
    box->setContentsMargins({});
    const QStringList items{u"Пакетные файлы"_s, u"Западающие кнопки"_s,
                            u"Сохранять старые версии"_s, u"Инспектор объектов на форме"_s,
                            u"Корректировка формул"_s};
    for (int i = 0; i < items.size(); ++i) {
        auto* check = Make<QCheckBox>(u"cg_Options%1"_s.arg(i), items[i]);
        cg_Options.append(check);
        box->addWidget(check);
    }
    Column{Group{u"Параметры"_s, LayoutItem(column)}, OkCancel{}}.AttachTo(this);
    setFixedSize(sizeHint());
}

quint32 TOptionsDialog::Value() const {
    quint32 value = 0;
    for (int i = 0; i < cg_Options.size(); ++i)
        SetBit(value, i, cg_Options[i]->isChecked());
    return value;
}

void TOptionsDialog::SetValue(quint32 options) {
    for (int i = 0; i < cg_Options.size(); ++i)
        cg_Options[i]->setChecked(IsBitSet(options, i));
}

std::pair<qint64, int> TAboutBox::MemoryStatus() {
    QFile info(u"/proc/meminfo"_s);
    if (!info.open(QIODevice::ReadOnly))
        return {0, 0};
    qint64 total = 0;
    qint64 available = 0;
    for (const QByteArray& line : info.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        if (parts[0] == "MemTotal:")
            total = parts[1].toLongLong();
        else if (parts[0] == "MemAvailable:")
            available = parts[1].toLongLong();
    }
    const int load = total > 0 ? static_cast<int>((total - available) * 100 / total) : 0;
    return {total, load};
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(u"fm_AboutBox"_s);
    setWindowTitle(u"О программе ..."_s);
    const TSettings about(u"Software\\Tabells\\About"_s);
    auto* lb_Product =
        Make<QLabel>(u"lb_Product", about.ReadString(u"Product"_s, u"Редактор отчетов Tabells"_s));
    QFont big = lb_Product->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    lb_Product->setFont(big);
    auto* lb_Owner = Make<QLabel>(u"lb_Owner", about.ReadString(u"Owner"_s, u"Tessara"_s));
    const QString mail = about.ReadString(u"Mail"_s, u"support@tessara.local"_s);
    auto* lb_Link = Make<QLabel>(u"lb_Link", mail);
    lb_Link->setCursor(Qt::PointingHandCursor);
    lb_Link->setStyleSheet(u"QLabel:hover { color: blue; }"_s);
    OnPress(lb_Link, [mail] { OpenWithDesktop(u"mailto:"_s + mail); });
    const auto [total, load] = MemoryStatus();
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    auto* lb_Memory = Make<QLabel>(u"lb_Memory", russian.toString(total) + u" KB"_s);
    auto* lb_Load = Make<QLabel>(u"lb_Load", u"%1 %"_s.arg(load));
    for (QLabel* label : {lb_Product, lb_Owner, lb_Link, lb_Memory, lb_Load})
        label->setTextFormat(Qt::PlainText);
    auto* btOk = Make<QPushButton>(u"btOk", u"OK"_s);
    btOk->setDefault(true);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    Column{
        Row{LayoutItem(Make<QLabel>(u"imIcon")), Column{lb_Product, lb_Owner, lb_Link}, Stretch{}},
        Form{{u"Физической памяти, доступной Windows:"_s, lb_Memory},
             {u"Используемой памяти:"_s, lb_Load}},
        Row{Stretch{}, btOk, Stretch{}},
    }
        .AttachTo(this);
    findChild<QLabel*>(u"imIcon"_s)->setPixmap(Icon(u"x-office-spreadsheet").pixmap(48, 48));
    setFixedSize(sizeHint());
}

} // namespace tessara::cells
