#pragma once

#include <qcoro/qcorotask.h>

// Starts `task` without waiting for it, on purpose. An exception it ends with is logged, not lost.
void startDetached(QCoro::Task<> task);
