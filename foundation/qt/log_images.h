#pragma once
// The pictures of the log viewer, drawn here; the indices are the
// kLogImage... constants of foundation/logview/log_viewer.h: 0 failed task,
// 1 task with a failed subtask, 3 warning, 4 hint (and a page with nothing
// to show), 6 task done, 7 open task, 8 bug. Any other index is no picture.

#include <QIcon>

namespace vessaro {

QIcon LogImage(int index);

}  // namespace vessaro
