#pragma once
// The three row pictures of the build progress window, drawn here: the small
// yellow marker (not run yet, or partly done), the green smiling face and
// the red frowning face.

#include <QIcon>

#include "project/tasks/build_progress_view.h"

namespace vessaro {

QIcon TaskRowImage(TTaskRowIcon icon);

}  // namespace vessaro
