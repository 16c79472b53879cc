#include "viewer/ShowTemplates.h"

#include "framework/AxControlEx.h"
#include "platform/com/Activation.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "templates/model/EditorTools.h"
#include "viewer/AskAgain.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tessara::viewer {
namespace {

/// The kind of template that the column set's file is, when it names one.
void KindOfFile(IZorEditor& control, const Ref<ITableInfoX>& columns) {
    const QString fileName = columns && columns->HasProperty(u"FileName"_s)
                                 ? columns->Property(u"FileName"_s).ToString()
                                 : QString();
    if (fileName.isEmpty())
        return;
    control.InitProperties(templates::TemplateTypeOfFile(fileName));
    // The kind resets the check type; the viewer checks nothing and edits nothing.
    control.SetCheckType(CheckF1Template);
    control.SetReadOnly(true);
}

/// Takes the window's close button in anew below the controls that joined the window after it:
/// a widget's place in the tab order is where it was taken in.
void CloseButtonLast(QWidget& window) {
    QWidget* buttons = window.findChild<QPushButton*>(u"btClose"_s)->parentWidget();
    buttons->setParent(nullptr);
    window.layout()->addWidget(buttons);
}

} // namespace

Ref<IZorTemplates> CreateTemplateCollection() {
    return CreateObject<IZorTemplates>(
        CLSID_Templates, u"Не могу создать ZorTemplates.\r\nЗарегистрируйте Tessara.ocx"_s);
}

Ref<IZorEditor> CreateColumnViewer(QWidget* parent, const Variant& mainTabs) {
    const auto control = CreateObject<IZorEditor>(
        CLASS_ZorEditor, u"Не могу создать ZorEditor.\r\nЗарегистрируйте ZorEdit.ocx"_s);
    TAxControl* host = CreateAxControl(parent, control);
    if (!host)
        throw Exception(u"Не могу создать ZorEditor.\r\nЗарегистрируйте ZorEdit.ocx"_s);
    host->setObjectName(u"ColumnHost"_s);
    if (!parent->layout())
        new QVBoxLayout(parent);
    parent->layout()->setContentsMargins(0, 0, 0, 0);
    parent->layout()->addWidget(host);
    host->CreateWnd();
    control->InitProperties(enmSTS);
    control->SetEnabledMainTabs(mainTabs);
    control->SetEnableCheckCols(true);
    control->SetCheckType(CheckF1Template);
    control->SetReadOnly(true);
    return control;
}

TfrmShowTableInfo::TfrmShowTableInfo(QWidget* parent)
    : QDialog(parent), pnlTI(Make<QWidget>(u"pnlTI")) {
    setObjectName(u"frmShowTableInfo"_s);
    setWindowTitle(u"Раскладка"_s);
    Column{LayoutItem(pnlTI).Grow(), CloseButton{}}.AttachTo(this);
    m_control = CreateColumnViewer(pnlTI, Variant::Array({0}));
    CloseButtonLast(*this);
    resize(900, 600);
}

void TfrmShowTableInfo::Fill(const Ref<ITableInfoX>& columns) {
    if (!columns)
        return;
    KindOfFile(*m_control, columns);
    // The control settles what it is given, so it gets a copy: the script's columns stay as they
    // are, as the template window's pages do.
    m_copy = columns->Clone();
    m_control->SetTemplate(m_copy);
}

void TfrmShowTableInfo::ShowTableInfo(const Ref<ITableInfoX>& columns) {
    if (!columns)
        return;
    Fill(columns);
    exec();
}

TfShowZorTemplates::TfShowZorTemplates(QWidget* parent)
    : QDialog(parent), pcMain(Make<QTabWidget>(u"pcMain")) {
    setObjectName(u"fShowZorTemplates"_s);
    setWindowTitle(u"Шаблон"_s);
    Column{LayoutItem(pcMain).Grow(), CloseButton{}}.AttachTo(this);
    resize(900, 620);
}

TfShowZorTemplates::~TfShowZorTemplates() {
    ClearPages();
}

void TfShowZorTemplates::ClearPages() {
    m_controls.clear();
    while (pcMain->count() > 0) {
        QWidget* page = pcMain->widget(0);
        pcMain->removeTab(0);
        delete page;
    }
}

bool TfShowZorTemplates::Fill(const Ref<IUnknown>& object) {
    const auto collection = As<IZorTemplates>(object);
    const auto single = As<IZorTemplate>(object);
    if (!collection && !single)
        return false;
    ClearPages();
    m_copies = CreateTemplateCollection();
    if (collection) {
        for (const Ref<IZorTemplate>& page : collection->Items()) {
            const Ref<IZorTemplate> copy = m_copies->Add();
            copy->Assign(page);
            AddPage(copy);
        }
    } else {
        m_copies->Add()->Assign(single);
        AddPage(m_copies->Item(m_copies->Count() - 1));
    }
    CloseButtonLast(*this);
    return true;
}

void TfShowZorTemplates::AddPage(const Ref<IZorTemplate>& page) {
    auto* sheet = new QWidget;
    sheet->setObjectName(u"tsPage%1"_s.arg(pcMain->count()));
    const int index = pcMain->count();
    QString caption = page->Settings()->Value(u"PageName"_s).ToString();
    if (caption.isEmpty())
        caption = u"Страница_%1"_s.arg(index);
    pcMain->addTab(sheet, caption);
    const Ref<IZorEditor> control = CreateColumnViewer(sheet, Variant::Array({0, 1, 2, 3, 4, 5}));
    KindOfFile(*control, page->TableInfo());
    control->SetZorTemplate(page);
    m_controls.push_back(control);
}

void ShowTemplates(TfShowZorTemplates& window, const Ref<IUnknown>& object) {
    if (object && window.Fill(object))
        window.exec();
}

void ShowTableInfoObject(const Ref<IUnknown>& object) {
    const auto columns = AskAgain<ITableInfoX>(object, u"Не могу получить ITableInfoX"_s);
    TfrmShowTableInfo window;
    window.ShowTableInfo(columns);
}

void ShowTemplateObject(const Ref<IUnknown>& object) {
    AskAgain<IZorTemplate>(object, u"Не могу получить IZorTemplate"_s);
    TfShowZorTemplates window;
    ShowTemplates(window, object);
}

void ShowTemplatesObject(const Ref<IUnknown>& object) {
    AskAgain<IZorTemplates>(object, u"Не могу получить IZorTemplates"_s);
    TfShowZorTemplates window;
    ShowTemplates(window, object);
}

} // namespace tessara::viewer
