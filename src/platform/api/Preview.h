#pragma once

#include "platform/core/Unknown.h"

#include <QByteArray>
#include <QString>

class QPainter;

/// The print preview: a control that shows and prints the pages of any document through a
/// painter, knowing nothing of what it draws.
namespace tessara {

/// The printer that a painter lays its pages out for. `deviceMode` is a copy of the printer's
/// settings (paper, orientation, duplex) in the form of print::SavePrinterSettings; empty for the
/// printer's own defaults.
struct TPrinterBinding {
    QString device;
    QString driver;
    QString port;
    QByteArray deviceMode;
};

/// An extra command that the preview shows as a button.
struct TPainterCommand {
    QString caption;
    bool checked = false;
    bool exists = false;
};

/// What the preview refreshes after a painter command.
namespace PainterFlag {
enum : int {
    None = 0,
    /// Count the pages and draw them anew.
    Repaginate = 4,
};
}

/// Draws a document's pages. Members raise on failure; the preview catches at its boundary.
class IPainter : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3A7C5E21-94B8-4D1F-8E62-C05B7D19A430}";

    /// Prints the whole document; the painter may ask the user first.
    virtual void Print() = 0;
    /// Runs extra command `index` (from 0) and answers PainterFlag bits.
    virtual int ExecCommand(int index) = 0;
    /// Draws page `page` (from 1) into the painter's whole window and answers the page count.
    virtual int PaintPage(int page, QPainter& painter) = 0;
    virtual TPrinterBinding GetPrinter() = 0;
    /// Exists is false from the index past the last command on.
    virtual TPainterCommand GetCommand(int index) = 0;
    /// The preview starts and stops using the painter. Pairs may nest.
    virtual void BeginUse() = 0;
    virtual void EndUse() = 0;
    /// Called before the preview prints.
    virtual void PrepareToPrint() = 0;
};

/// Commands that a preview sends to the window that shows it.
namespace PreviewCommand {
enum : int {
    /// The user closed the preview.
    Close = 2,
};
}

/// A window that answers commands of the controls it hosts.
class ICommandTarget : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3A7C5E22-94B8-4D1F-8E62-C05B7D19A430}";

    virtual bool SupportsCommand(int command, int reserved) = 0;
    /// Both answer the command's result.
    virtual int ExecCommand(int command, int param) = 0;
    virtual int ExecCommandEx(int command, int param, const Ref<IUnknown>& data) = 0;
};

/// The preview control, created by CLSID_PreviewControl and shown in a TAxControl.
class IPreviewControl : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3A7C5E23-94B8-4D1F-8E62-C05B7D19A430}";

    /// Shows the painter's pages from the first. "Закрыть" sends PreviewCommand::Close to
    /// `target`; without one, to the ICommandTarget of the window that hosts the control, through
    /// its site.
    virtual void ShowPreview(const Ref<IPainter>& painter, const Ref<ICommandTarget>& target) = 0;
    /// Lets the painter go; the control stays, empty.
    virtual void ClosePreview() = 0;
};

/// Its program identifier is "Preview.PreviewControl".
inline constexpr Guid CLSID_PreviewControl = "{3A7C5E20-94B8-4D1F-8E62-C05B7D19A430}";

} // namespace tessara
