#include "debugger/window/PropertiesDialog.h"

#include "platform/core/Convert.h"
#include "platform/ui/Layouts.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tessara::debugger {
namespace {

QString DateText(double value) {
    const QDateTime moment = QDateTime(QDate(1899, 12, 30), QTime(0, 0))
                                 .addMSecs(static_cast<qint64>(std::llround(value * 86400000.0)));
    return moment.time() == QTime(0, 0) ? moment.date().toString(u"dd.MM.yyyy"_s)
                                        : moment.toString(u"dd.MM.yyyy H:mm:ss"_s);
}

QLineEdit* ReadOnlyField(const QString& name, const QString& text) {
    auto* field = new QLineEdit(text);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFrame(false);
    field->setBackgroundRole(QPalette::Button);
    return field;
}

QLabel* Value(const QString& name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TfmProperties::TfmProperties(const TProgramProperties& properties, const QString& caption,
                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(u"fmProperties"_s);
    setWindowTitle(caption);
    const qsizetype slash =
        std::max(properties.Source.lastIndexOf(u'/'), properties.Source.lastIndexOf(u'\\'));
    auto* picture = new QLabel;
    picture->setPixmap(QIcon::fromTheme(u"text-x-script"_s).pixmap(32));
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    auto* exportLabel = new QLabel(u"Экспорт:"_s);
    exportLabel->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(u"btOk"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    Column{
        Row{picture, Column{ReadOnlyField(u"edValueName"_s, properties.Source.mid(slash + 1)),
                            ReadOnlyField(u"edNodeName"_s, properties.Source.left(slash + 1))}
                         .Grow()},
        line,
        Form{{u"Время создания:"_s, Value(u"lbCreateTime"_s, DateText(properties.CreateDate))},
             {u"Пользователь:"_s, Value(u"lbCreateUser"_s, properties.CreateUser)},
             {u"Время изменения:"_s, Value(u"lbUpdateTime"_s, DateText(properties.UpdateDate))},
             {u"Пользователь:"_s, Value(u"lbUpdateUser"_s, properties.UpdateUser)}},
        Row{exportLabel, Value(u"lbExport"_s, {}), Stretch{}},
        buttons,
    }
        .AttachTo(this);
    setMinimumWidth(380);
}

} // namespace tessara::debugger
