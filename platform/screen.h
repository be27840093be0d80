#pragma once

#include <QSize>

// The primary screen's whole size in pixels, task bars included.
QSize screenSize();
