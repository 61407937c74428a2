/*
 * Gives a main window that never exists: its handle stays null and placing it fails.
 */
#include "plughost/window/main_window.h"

namespace plughost {

MainWindow::MainWindow() = default;
MainWindow::~MainWindow() = default;
void* MainWindow::instance() const { return nullptr; }
bool MainWindow::place(const ScreenRect&) { return false; }

}  // namespace plughost
