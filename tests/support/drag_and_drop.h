#pragma once

#include <QPoint>
#include <Qt>

class QMimeData;
class QWidget;

// Drags `data` over the point `at` of `target` and drops it there the way Qt
// hands a platform's drag and drop to a window: drag enter, drag move and
// drop events sent to the top-level QWindow, which passes them on to the
// widget under the point that takes drops (or to none). As on the platforms,
// the drop is made only where the last move was accepted; otherwise the drag
// leaves. Returns the action the drop was done with, the one the source sees
// from QDrag::exec(): IgnoreAction when nothing took it.
Qt::DropAction dragAndDrop(QWidget *target, QPoint at, const QMimeData &data,
                           Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction);
