#pragma once

#include "platform/api/ZorEditor.h"
#include "platform/com/Events.h"
#include "platform/core/Event.h"

namespace tessara {

/// Receives the events of the column-set editor. A host fills the slots it cares about and keeps
/// the connection for no longer than what they are bound to:
///
///     m_connection = TEventConnection(editor, IZorEditorEvents::Iid, events);
class TEditEvents : public TDispatchObject {
public:
    Event<int> OnChangeCol;
    Event<int, bool&> OnInsertCol;
    Event<int> OnDeleteCol;
    Event<int> AfterChangeCol;
    Event<int, int> OnMoveCol;
    Event<int, bool> OnHideColumn;
    Event<TxProperty, const Variant&, int> OnSetProperty;
    /// The result starts as null.
    Event<TxProperty, int, Variant&> OnGetProperty;
    Event<int, const Ref<IDispatch>&> OnParsingFormula;
    Event<> BeforeReadCLMTemplate;
    Event<> OnModify;

    /// Answers every identifier. For one that it does not implement the answer is its IDispatch,
    /// which must not be used as any other interface.
    void* QueryInterface(const Guid& iid) override;
    Variant Invoke(DispId id, InvokeKind kind, std::span<Variant> arguments) override;
};

} // namespace tessara
