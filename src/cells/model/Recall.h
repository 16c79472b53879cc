#pragma once

#include "cells/model/CellMemory.h"

#include <functional>

/// Remembering what has been computed. A result holds until any open document changes, and, when
/// it depends on one, until the page or a record position does.
namespace tessara::cells {

void ForgetValues();
void ForgetPositions();

/// Stands for the present page and record positions. Whoever puts them back puts it back too.
quint64 PositionStamp();
void RestorePositionStamp(quint64 stamp);

/// Notes something that the step being computed depends on.
void DependOn(TDependency dependency);

/// Whether the step is being computed already. The caller then falls back on something plainer,
/// and no step on that cycle is remembered.
bool Reenters(const TRemembered& step);

/// The remembered result or failure of a step, or else that of `compute`. Steps nest to any depth.
TRichText Recall(TRemembered& step, const TCell* context,
                 const std::function<TRichText()>& compute);

/// Encloses the part of a step that has a context cell of its own, and so does not make the step
/// depend on the cell that asked.
class TOwnContext {
public:
    TOwnContext();
    ~TOwnContext();
    Q_DISABLE_COPY_MOVE(TOwnContext)

private:
    bool m_dependedOnContext;
};

} // namespace tessara::cells
