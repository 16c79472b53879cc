#include "reportadmin/HtmlViewer.h"

#include "platform/core/Files.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "reportadmin/model/InfoPages.h"

#include <QFileInfo>
#include <QScreen>
#include <QTextBrowser>
#include <QToolBar>

namespace tessara::reportadmin {
namespace {

/// A browser that keeps to its own text: every resource, local or remote, is refused, and a
/// link leads nowhere.
class TClosedBrowser : public QTextBrowser {
public:
    explicit TClosedBrowser(QWidget* owner) : QTextBrowser(owner) {
        setOpenLinks(false);
        setOpenExternalLinks(false);
    }

    /// Empty but not null: for a null answer the document would read a local file itself.
    QVariant loadResource(int, const QUrl&) override { return QByteArray(); }

protected:
    void doSetSource(const QUrl&, QTextDocument::ResourceType) override {}
};

} // namespace

TFHtmlViewer::TFHtmlViewer(QWidget* owner)
    : QDialog(owner), m_browser(new TClosedBrowser(this)),
      m_saveDialog{.title = u"Сохранить веб страницу"_s,
                   .filter = u"Веб страница(*.htm;*.html)|*.htm;*.html"_s,
                   .defaultExt = u"htm"_s} {
    setObjectName(u"FHtmlViewer"_s);
    setWindowTitle(u"Информация о шаблонах"_s);
    m_browser->setObjectName(u"wbMain"_s);
    auto* bar = new QToolBar(this);
    bar->setObjectName(u"tbMain"_s);
    QAction* save =
        bar->addAction(QIcon::fromTheme(u"document-save-as"_s), u"Сохранить веб страницу"_s);
    save->setObjectName(u"tbSave"_s);
    save->setToolTip(u"Сохранить веб страницу"_s);
    QObject::connect(save, &QAction::triggered, this, [this] { Guard([&] { SavePage(); }); });
    Column{bar, LayoutItem(m_browser).Grow()}.Tight().AttachTo(this);
    resize(1100, 700);
    (new TFormSaver(this, u"tovena\\KestorAX\\HtmlViewer"_s))->Load();
}

void TFHtmlViewer::ShowModal() {
    m_browser->setHtml(DisplayHtml(HtmlText));
    // A size kept from a larger or less scaled screen never reaches beyond this one.
    if (const QScreen* screen = (parentWidget() ? parentWidget() : this)->screen())
        resize(size().boundedTo(screen->availableGeometry().size() * 9 / 10));
    exec();
}

void TFHtmlViewer::SavePage() {
    QString path = m_saveDialog.Save();
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += u".htm"_s;
    SaveFile(path, SavedHtml(HtmlText));
}

} // namespace tessara::reportadmin
