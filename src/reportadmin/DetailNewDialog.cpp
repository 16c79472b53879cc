#include "reportadmin/DetailNewDialog.h"

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/values/EditMask.h"

#include <QAction>
#include <QToolBar>

namespace tessara::reportadmin {

QString CleanFileName(const QString& name) {
    QString clean;
    for (const QChar c : name)
        if (!QStringView(u"/\\:*?\"<>").contains(c))
            clean += c;
    return clean;
}

Tfdetailnew::Tfdetailnew(QWidget* owner, const QString& codeMask, bool layoutAllowed)
    : QDialog(owner), Insdetail(new TObjectInspector(this)), m_codeMask(codeMask),
      m_layoutAllowed(layoutAllowed) {
    setObjectName(u"fdetailnew"_s);
    setWindowTitle(u"Создание нового элемента"_s);
    Insdetail->setObjectName(u"Insdetail"_s);
    Insdetail->SetRowHeight(16);
    Insdetail->SetSplitPosition(230);
    Insdetail->Add({.name = u"Имя нового элемента"_s, .tab = u"FileName"_s}).OnSetValue =
        [this](const QString& value) {
            Row(u"FileName"_s).SetValue(value.trimmed());
            Propose();
        };
    Insdetail->Add({.name = u"Код"_s, .tab = u"Code"_s}).SetEditMask(u"00"_s);
    Insdetail->Add({.name = u"Код"_s, .tab = u"CodeMaster"_s}).SetEditMask(codeMask);
    for (const QString& key : {u"Code"_s, u"CodeMaster"_s})
        Row(key).OnSetValue = [this, key](const QString& value) {
            Row(key).SetValue(value);
            Propose();
        };
    Insdetail->Add({.name = u"Имя нового шаблона"_s, .tab = u"templateName"_s});
    for (const auto& [key, caption] :
         {std::pair{u"Copy"_s, u"Копировать шаблон"_s},
          std::pair{u"CreateInheritable"_s, u"Создать наследованный шаблон"_s},
          std::pair{u"LayoutUpdate"_s, u"Изменить раскладку"_s}}) {
        TProperty& row =
            Insdetail->Add({.name = caption, .tab = key, .style = ebsCheck, .readOnly = true});
        row.OnGetValue = [&row] { return row.Checked() ? u"Да"_s : u"Нет"_s; };
    }
    // Copying and deriving exclude each other; each brings its own extension.
    Row(u"Copy"_s).OnSetCheckState = [this](TMultiCheckState state) {
        if (state != mcsChecked)
            return;
        Row(u"CreateInheritable"_s).SetChecked(false);
        m_currentExt = m_sourceExt;
        Propose();
    };
    Row(u"CreateInheritable"_s).OnSetCheckState = [this](TMultiCheckState state) {
        if (state != mcsChecked)
            return;
        Row(u"Copy"_s).SetChecked(false);
        m_currentExt = u".cld"_s;
        Propose();
    };
    auto* bar = new QToolBar(this);
    QAction* accept = bar->addAction(QIcon::fromTheme(u"dialog-ok"_s), u"Принять"_s);
    accept->setObjectName(u"tbAccept"_s);
    QObject::connect(accept, &QAction::triggered, this, [this] { Guard([&] { Accept(); }); });
    QAction* cancel = bar->addAction(QIcon::fromTheme(u"dialog-cancel"_s), u"Отменить"_s);
    cancel->setObjectName(u"tbCancel"_s);
    QObject::connect(cancel, &QAction::triggered, this, &QDialog::reject);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Column{bar, LayoutItem(Insdetail).Grow()}.AttachTo(this);
    // The name is typed first; Tab then goes on to the bar's buttons.
    TabThroughButtons(Insdetail, *bar);
    Insdetail->setFocus();
    resize(460, 220);
}

TProperty& Tfdetailnew::Row(const QString& key) const {
    return Insdetail->PropByTab(key);
}

bool Tfdetailnew::LayoutUpdate() const {
    return Row(u"LayoutUpdate"_s).Checked();
}

void Tfdetailnew::Propose() {
    const QString name = CleanFileName(Row(u"FileName"_s).Value());
    const QString proposed =
        m_mode == 1 ? u"(%1.%2)%3%4"_s.arg(FormatClassifierCode(m_codeMask, m_masterCode),
                                           Row(u"Code"_s).Value(), name, m_currentExt)
                    : u"(%1)%2%3"_s.arg(Row(u"CodeMaster"_s).Value(), name, m_currentExt);
    Row(u"templateName"_s).SetValue(proposed);
}

bool Tfdetailnew::EditNewElement(QString& name, QString& templateName, int masterCode, int& code,
                                 bool& copy, int mode) {
    m_mode = mode;
    m_masterCode = masterCode;
    m_code = code;
    m_sourceExt = ExtractFileExt(templateName);
    m_currentExt = m_sourceExt;
    Row(u"templateName"_s).SetValue(templateName);
    Row(u"Copy"_s).SetChecked(copy);
    Row(u"CreateInheritable"_s).SetChecked(false);
    if (mode == 0) {
        Row(u"CodeMaster"_s).SetValue(FormatClassifierCode(m_codeMask, code));
        Row(u"Code"_s).SetEnabled(false);
        Row(u"CodeMaster"_s).SetEnabled(true);
        Row(u"LayoutUpdate"_s).SetEnabled(false);
    } else {
        Row(u"CodeMaster"_s).SetValue(FormatClassifierCode(m_codeMask, masterCode));
        Row(u"CodeMaster"_s).SetEnabled(false);
        Row(u"Code"_s).SetValue(QString::number(code).rightJustified(2, u'0'));
        Row(u"Code"_s).SetEnabled(true);
        Row(u"LayoutUpdate"_s).SetEnabled(m_layoutAllowed);
    }
    Row(u"LayoutUpdate"_s).SetChecked(false);
    Row(u"FileName"_s).SetValue(name);
    Row(u"CreateInheritable"_s).SetEnabled(m_sourceExt.compare(u".cld", Qt::CaseInsensitive) != 0);
    Insdetail->RefreshProps();
    if (exec() != QDialog::Accepted)
        return false;
    name = Row(u"FileName"_s).Value();
    templateName = CleanFileName(Row(u"templateName"_s).Value());
    copy = Row(u"Copy"_s).Checked() || Row(u"CreateInheritable"_s).Checked();
    code = m_code;
    return true;
}

void Tfdetailnew::Accept() {
    if (m_mode == 0) {
        m_code = int(ParseClassifierCode(m_codeMask, Row(u"CodeMaster"_s).Value()));
    } else {
        bool number = false;
        const int code = Row(u"Code"_s).Value().trimmed().toInt(&number);
        if (!number)
            throw Exception(u"\"%1\" не является целым числом"_s.arg(Row(u"Code"_s).Value()));
        m_code = code;
    }
    accept();
}

} // namespace tessara::reportadmin
