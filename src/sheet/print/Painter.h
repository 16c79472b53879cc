#pragma once

#include "platform/api/Preview.h"
#include "platform/core/uUnderObjects.h"

#include <functional>

namespace tessara::sheet {

/// The base of the painters that the preview draws with: one page, the current printer, no extra
/// commands, nothing printed. Handlers of the outermost BeginUse and EndUse may be set.
class TPainter : public Implements<TScratchInterfacedObject, IPainter> {
public:
    using Implements::Implements;

    std::function<void(TPainter&)> OnBeginUse;
    std::function<void(TPainter&)> OnEndUse;

    int UseCount() const { return m_useCount; }

    void Print() override {}
    int ExecCommand(int) override { return PainterFlag::None; }
    int PaintPage(int, QPainter&) override { return 1; }
    /// The program's current printer and its settings.
    TPrinterBinding GetPrinter() override;
    TPainterCommand GetCommand(int) override { return {}; }
    /// A begin handler that raises leaves the count raised; an end handler that raises leaves
    /// it as it was.
    void BeginUse() override;
    void EndUse() override;
    void PrepareToPrint() override {}

private:
    int m_useCount = 0;
};

} // namespace tessara::sheet
