#include "cells/tabells/StatusLine.h"
#include "cells/tabells/ToolFields.h"
#include "platform/core/Text.h"

#include "cells/tabells/CellCommands.h"
#include "cells/tabells/CellFormatBar.h"
#include "cells/tabells/CellParamsBar.h"
#include "cells/tabells/DocumentWindow.h"
#include "cells/tabells/PackageCommands.h"
#include "cells/tabells/PrintCommands.h"
#include "cells/tabells/TabellsWindow.h"
#include "cells/tabells/TextFormatBar.h"
#include "platform/core/Files.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTimer>

namespace tessara::cells {
TStatusLine::TStatusLine(TTabellsWindow& main) : m_main(main) {
    sb_DocStatus = Make<QStatusBar>(u"sb_DocStatus");
    const int widths[3] = {200, 280, 50};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel;
        m_panels[i]->setObjectName(u"sb_DocStatusPanel%1"_s.arg(i));
        m_panels[i]->setTextFormat(Qt::PlainText);
        m_panels[i]->setMinimumWidth(widths[i]);
        sb_DocStatus->addWidget(m_panels[i], i == 2 ? 1 : 0);
    }
    tm_System = new QTimer(sb_DocStatus);
    tm_System->setObjectName(u"tm_System"_s);
    tm_System->setInterval(250);
    QObject::connect(tm_System, &QTimer::timeout, sb_DocStatus, [this] { Guard([&] { Tick(); }); });
    tm_System->start();
}

void TStatusLine::SetStatusText(int panel, const QString& text) {
    if (panel >= 0 && panel < 3 && m_panels[panel]->text() != text)
        m_panels[panel]->setText(text);
}

QString TStatusLine::StatusText(int panel) const {
    return panel >= 0 && panel < 3 ? m_panels[panel]->text() : QString();
}

void TStatusLine::Stop() {
    tm_System->stop();
}

void TStatusLine::Start() {
    tm_System->start();
}

void TStatusLine::Tick() {
    // The fonts of the last print or preview, whatever else the window shows.
    const int fonts = m_main.Printing().Report().FontCount();
    SetStatusText(2, fonts > 0 ? u"Шрифтов - %1"_s.arg(fonts) : QString());
    if (!m_main.CanEditDocument()) {
        m_wasModified = false; // documents open not modified
        SetStatusText(0, {});
        SetStatusText(1, {});
        if (m_main.Documents().isEmpty())
            m_main.CellBar().ed_CellCount->clear();
        return;
    }
    TTextFormatBar& text = m_main.TextBar();
    const bool modified = m_main.ActiveCellControl()->Document().Modified();
    const bool becameModified = modified && !m_wasModified;
    m_wasModified = modified;
    if (becameModified) {
        // The listener may read the document back, which clears the mark, or close it.
        m_main.FireDocumentChange();
        if (!m_main.CanEditDocument())
            return;
    }
    TCellControl& control = *m_main.ActiveCellControl();
    m_wasModified = control.Document().Modified();
    text.sb_SaveFile->setEnabled(m_wasModified);
    TPackageCommands& packages = m_main.Packages();
    packages.sb_SavePackage->setEnabled(packages.IsPackageModified());
    const QString package = ExtractFileName(packages.PackageFileName());
    packages.sb_SavePackage->setToolTip(package.isEmpty() ? u"Сохранить как пакет"_s
                                                          : u"Сохранить пакет "_s + package);
    if (!control.Editing().RichEditor()) {
        QString documents = u"Документов - %1"_s.arg(m_main.Documents().size());
        if (!package.isEmpty())
            documents += u" ("_s + package + u')';
        SetStatusText(0, documents);
    }
    SetStatusText(1, u"Размер документа: %1 x %2 (мм)"_s.arg(Millimetres(control.Root().Width()),
                                                             Millimetres(control.Root().Height())));
    TCell& current = control.CurrentCell();
    m_main.CellCommands().UpdateState(&current);
    const bool free = !current.ClusterOwner();
    m_main.ParamsBar().EnableName(free);
    m_main.CellBar().ed_CellCount->setEnabled(free);
}

} // namespace tessara::cells
