#pragma once

#include <QString>

class QWidget;

// A modal message with a single OK button.
void showMessage(QWidget *parent, const QString &text);
