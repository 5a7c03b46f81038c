// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

// The toolkit's floor: the least a Qt Widgets program with a menu bar, a label and a
// button costs on this machine. Tintwell is measured against it.
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    auto *layout = new QVBoxLayout(&window);
    auto *menu = new QMenuBar(&window);
    menu->addAction(QStringLiteral("E&xit"), &application, &QApplication::quit);
    menu->addAction(QStringLiteral("&About"));
    layout->setMenuBar(menu);
    layout->addWidget(new QLabel(QStringLiteral("A label"), &window));
    layout->addWidget(new QPushButton(QStringLiteral("A button"), &window));
    window.show();
    return QApplication::exec();
}
