#pragma once

class QWidget;

namespace ui {

// Installs the message sink of the program: a modal QMessageBox with the
// critical or the exclamation icon, an OK button and the title "Sennavik".
// parent (may be null) only centres the box; the sink follows the active
// window when it has none.
void installMessageBoxSink(QWidget* parent = nullptr);

} // namespace ui
