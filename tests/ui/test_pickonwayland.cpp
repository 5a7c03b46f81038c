// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "platform/note.h"
#include "ui/main/mainwindow.h"
#include "uitest.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <memory>

// On a real Wayland compositor, where no client may read the screen and the desktop portal
// picks instead. run by e2e/wayland_pick.sh: on weston with a private session bus on which
// no portal picks colours (TINTWELL_PORTAL=none), and on a headless GNOME Shell whose portal
// picks, while the script clicks on the desktop of a known colour (TINTWELL_PORTAL=#RRGGBB).
class TestPickOnWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void withoutAPortalPickingIsOffAndSaysWhy();
    void thePortalPicks();

private:
    std::unique_ptr<MainWindow> window;
};

void TestPickOnWayland::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QString("wayland"));
    QVERIFY(uitest::ShowMainWindow(window));
}

void TestPickOnWayland::withoutAPortalPickingIsOffAndSaysWhy()
{
    if (qEnvironmentVariable("TINTWELL_PORTAL") != QLatin1String("none"))
        QSKIP("a portal that picks is on the bus");
    auto *pick = window->findChild<QAction *>("pickColourFromScreen");
    auto *menu = window->findChild<QMenu *>("contextMenu");
    auto *clientArea = window->findChild<QWidget *>("clientArea");
    QVERIFY(pick && menu && clientArea);
    // Nobody has been asked yet, so the command and its key are still on.
    QVERIFY(pick->isEnabled());

    // Opening the menu asks the portal; the answer turns the item off, with the reason.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            clientArea->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(clientArea, &event);
    QTRY_VERIFY(menu->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!pick->isEnabled(), 20000);
    auto *pickAndCopy = window->findChild<QAction *>("pickAndCopyColour");
    QVERIFY(pickAndCopy && !pickAndCopy->isEnabled());
    QCOMPARE(pickAndCopy->toolTip(), pick->toolTip());
    QVERIFY(menu->toolTipsVisible());
    QVERIFY2(pick->toolTip().contains("no desktop portal offers color picking"),
             qPrintable(pick->toolTip()));
    menu->hide();

    // Its key does nothing now; the other commands work as anywhere.
    QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    auto *paste = window->findChild<QAction *>("pasteColourCode");
    QVERIFY(paste && paste->isEnabled());
}

void TestPickOnWayland::thePortalPicks()
{
    const QColor expected(qEnvironmentVariable("TINTWELL_PORTAL"));
    if (!expected.isValid())
        QSKIP("no portal that picks is on the bus");
    auto *pick = window->findChild<QAction *>("pickColourFromScreen");
    QVERIFY(pick);
    const auto shown = [this] {
        const auto channel = [this](const char *name) {
            return window->findChild<QLabel *>(name)->text().toInt();
        };
        return QColor(channel("lblRed"), channel("lblGreen"), channel("lblBlue"));
    };
    // The key's action, as Ctrl+K would trigger it: the portal is asked, then picks where the
    // script clicks. GNOME Shell fades its desktop in after start-up and after the overview,
    // and a pick taken meanwhile gets a passing shade, so the user picks again until the
    // desktop has settled. Asking while a pick is on starts it anew, so each pick is given
    // time for the script's next clicks.
    QElapsedTimer clock;
    clock.start();
    bool settled = false;
    while (!settled && clock.elapsed() < 90000) {
        const QColor before = shown();
        pick->trigger();
        if (QTest::qWaitFor([&] { return shown() != before; }, 3000))
            settled = shown() == expected;
    }
    QCOMPARE(shown(), expected);
    QCOMPARE(window->findChild<QLabel *>("lblBkgrdRed")->text() +
                 window->findChild<QLabel *>("lblBkgrdGreen")->text() +
                 window->findChild<QLabel *>("lblBkgrdBlue")->text(),
             expected.name().toUpper());
    QVERIFY(pick->isEnabled());

    // Pick and Copy through the same portal: the code on the clipboard, as the button copies it.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    auto *pickAndCopy = window->findChild<QAction *>("pickAndCopyColour");
    QVERIFY(pickAndCopy);
    const QString code = expected.name().toUpper();
    for (int attempt = 0; attempt < 5 && QGuiApplication::clipboard()->text() != code; ++attempt) {
        pickAndCopy->trigger();
        if (QTest::qWaitFor([&] { return QGuiApplication::clipboard()->text() == code; }, 3000))
            break;
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), code);
    QCOMPARE(platform::shownNote(window.get()), "Copied " + code);
}

QTEST_MAIN(TestPickOnWayland)
#include "test_pickonwayland.moc"
