#include "platform/workbook/Calculator.h"

#include "platform/workbook/Functions.h"
#include "platform/workbook/Workbook.h"

#include <cmath>

namespace tessara::workbook {

namespace {

/// What a constant, a reference or a name stands for in a formula of the sheet.
TOperand OperandOf(const TFormulaToken& token, const TSheet& sheet) {
    if (const TReference* reference = token.As<TReference>()) {
        const TSheet* target =
            reference->sheet.isEmpty() ? &sheet : sheet.Book().FindSheet(reference->sheet);
        return target ? TOperand{{}, target, reference->range} : TOperand{CellError::Ref};
    }
    if (const TName* name = token.As<TName>()) {
        const TDefinedName* defined = sheet.Book().FindName(name->text);
        return defined ? TOperand{{}, defined->sheet, defined->range} : TOperand{CellError::Name};
    }
    const TCellValue* constant = token.As<TCellValue>();
    return constant ? TOperand{*constant} : TOperand();
}

TOperand Apply(const TFormulaToken& token, TOperands operands) {
    const Operator* op = token.As<Operator>();
    const TOperand result =
        op ? ApplyOperator(*op, operands) : FindEvaluator(token.As<TCall>()->function)(operands);
    if (const double* number = std::get_if<double>(&result.value);
        number && !std::isfinite(*number))
        operands.Fail(CellError::Number);
    return operands.Error() ? TOperand{*operands.Error()} : result;
}

/// A vector kept for the next user on the thread, so that every calculation does not allocate
/// its stack anew; a calculation that starts inside another takes a vector of its own.
template <class T>
class TReusedVector {
public:
    TReusedVector() {
        if (auto& [items, taken] = Spare(); !taken) {
            taken = true;
            m_items = &items;
        }
    }
    ~TReusedVector() {
        if (m_items != &m_own) {
            m_items->clear();
            Spare().second = false;
        }
    }
    TReusedVector(const TReusedVector&) = delete;
    TReusedVector& operator=(const TReusedVector&) = delete;

    std::vector<T>& operator*() { return *m_items; }

private:
    static std::pair<std::vector<T>, bool>& Spare() {
        thread_local std::pair<std::vector<T>, bool> spare;
        return spare;
    }

    std::vector<T> m_own;
    std::vector<T>* m_items = &m_own;
};

TCellValue Evaluate(const TFormula& formula, const TSheet& sheet, TCellPos pos) {
    TReusedVector<TOperand> reused;
    std::vector<TOperand>& stack = *reused;
    for (const TFormulaToken& token : formula.Tokens()) {
        const int count = token.OperandCount();
        const bool computes = token.As<Operator>() || token.As<TCall>();
        TOperand result =
            computes ? Apply(token, {std::span(stack).last(count), pos}) : OperandOf(token, sheet);
        stack.resize(stack.size() - count);
        stack.push_back(std::move(result));
    }
    const TCellValue value = TOperands(stack, pos).Value(0);
    return IsEmpty(value) ? 0.0 : value;
}

/// Walks the dependencies depth first on a stack of its own: a running total makes a chain as long
/// as the sheet.
class TCalculator {
public:
    explicit TCalculator(quint64 revision) : m_revision(revision), m_stack(*m_reused) {}

    bool IsStale(const TCell& cell) const {
        return cell.formula && cell.calculatedAt != m_revision && cell.formula->IsEvaluated();
    }

    void Calculate(const TSheet& sheet, TCellPos pos, const TCell& cell) {
        Enter(sheet, pos, cell);
        while (!m_stack.empty()) {
            if (!EnterNextPrecedent()) {
                Finish();
                FetchAhead();
            }
        }
    }

private:
    /// Marks the cells on the stack; meeting one again closes a circle.
    static constexpr quint64 InProgress = ~quint64(0);

    struct Frame {
        const TSheet* sheet;
        TCellPos pos;
        const TCell* cell;
        size_t token = 0;    ///< The token whose cells are being searched,
        TCellPos resumeAt{}; ///< and how far the search has got.
        bool circular = false;
    };

    void Enter(const TSheet& sheet, TCellPos pos, const TCell& cell) {
        cell.calculatedAt = InProgress;
        if (!m_stack.empty() && m_stack.back().sheet == &sheet)
            FetchAlong(sheet.Cells(), pos,
                       {pos.row - m_stack.back().pos.row, pos.col - m_stack.back().pos.col});
        m_stack.push_back({&sheet, pos, &cell});
    }

    /// A long chain is mostly entered one step the same way each time (a running total, one row
    /// up): the cells that lie further that way, and then their formulas and tokens, are fetched
    /// into the cache before the descent reaches them. A wrong guess only costs the fetch.
    static void FetchAlong(const TCellStore& cells, TCellPos pos, TCellPos step) {
        const auto ahead = [&](int frames) {
            return TCellPos{pos.row + step.row * frames, pos.col + step.col * frames};
        };
        cells.FetchRowStart(ahead(Along * 4).row);
        cells.FetchCell(ahead(Along * 3));
        if (const TCell* cell = cells.Find(ahead(Along * 2)); cell && cell->formula)
            __builtin_prefetch(cell->formula.get());
        if (const TCell* cell = cells.Find(ahead(Along)); cell && cell->formula)
            FetchTokens(*cell->formula);
    }

    bool EnterNextPrecedent() {
        Frame& frame = m_stack.back();
        const TFormulaTokens& tokens = frame.cell->formula->Tokens();
        for (; frame.token < tokens.size(); ++frame.token, frame.resumeAt = {}) {
            const TOperand cells = OperandOf(tokens[frame.token], *frame.sheet);
            const TCellStore::Entry* stale =
                cells.sheet ? FindStale(cells, frame.resumeAt) : nullptr;
            if (!stale)
                continue;
            frame.resumeAt = stale->first;
            frame.circular = stale->second.calculatedAt == InProgress;
            if (frame.circular)
                return false;
            Enter(*cells.sheet, stale->first, stale->second);
            return true;
        }
        return false;
    }

    const TCellStore::Entry* FindStale(const TOperand& cells, TCellPos from) const {
        return cells.sheet->Cells().FindIf(
            cells.range, std::max(from, cells.range.TopLeft()),
            [&](TCellPos, const TCell& cell) { return IsStale(cell); });
    }

    void Finish() {
        const Frame& frame = m_stack.back();
        frame.cell->value = frame.circular
                                ? CellError::Ref
                                : Evaluate(*frame.cell->formula, *frame.sheet, frame.pos);
        frame.cell->calculatedAt = m_revision;
        m_stack.pop_back();
    }

    static void FetchTokens(const TFormula& formula) {
        FetchBytes(formula.Tokens().data(),
                   std::min<size_t>(formula.Tokens().size() * sizeof(TFormulaToken), 512));
    }

    /// A long chain is finished from the deepest cell up, through cells that its descent
    /// touched long ago: what the next frames will read is fetched into the cache a few frames
    /// before they are finished, each step from what the one before brought in.
    void FetchAhead() const {
        const size_t size = m_stack.size();
        if (size > Ahead * 3) {
            const Frame& frame = m_stack[size - 1 - Ahead * 3];
            __builtin_prefetch(frame.cell);
            frame.sheet->Cells().FetchRow(frame.pos.row);
        }
        if (size > Ahead * 2)
            if (const TFormula* formula = m_stack[size - 1 - Ahead * 2].cell->formula.get())
                __builtin_prefetch(formula);
        if (size > Ahead)
            if (const TFormula* formula = m_stack[size - 1 - Ahead].cell->formula.get())
                FetchTokens(*formula);
    }
    static constexpr size_t Ahead = 8;
    static constexpr int Along = 16;

    quint64 m_revision;
    TReusedVector<Frame> m_reused;
    std::vector<Frame>& m_stack;
};

} // namespace

const TCellValue& CurrentValue(const TSheet& sheet, TCellPos pos, const TCell& cell) {
    if (TCalculator calculator(sheet.Book().Revision()); calculator.IsStale(cell))
        calculator.Calculate(sheet, pos, cell);
    return cell.value;
}

} // namespace tessara::workbook
