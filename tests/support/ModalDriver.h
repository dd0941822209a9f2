#pragma once

#include <functional>

class QWidget;

// Lets a test answer a real modal dialog: action runs once on the next modal widget
// that is shown (for instance inside exec()), from the dialog's own event loop. When no
// modal widget appears within timeoutMs, action never runs and the test goes on.
void onNextModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);
