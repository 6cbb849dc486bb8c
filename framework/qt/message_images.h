#pragma once
// The pictures of the message viewers, drawn here: 0 hint, 1 warning,
// 2 error, 3 show errors, 5 a kind without messages, 6 a kind with
// messages, 7 clear messages.

#include <QIcon>

namespace vessaro {

QIcon MessageImage(int index);

}  // namespace vessaro
