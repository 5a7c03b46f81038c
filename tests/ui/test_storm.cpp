// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "core/colourcode.h"
#include "platform/controls.h"
#include "ui/main/mainwindow.h"
#include "uitest.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <memory>

using platform::HorizontalSlider;

// Thousands of random user and desktop actions on the real window, from a seed that is
// printed so a failure can be replayed; after every step everything on screen and on
// the clipboard must agree with the three slider positions.
class TestStorm : public QObject
{
    Q_OBJECT

private slots:
    void randomActionsKeepEverythingConsistent();

private:
    void act(int step);
    void verify(const QString &where);
    QPoint partOf(HorizontalSlider *bar, QStyle::SubControl part);
    HorizontalSlider *anySlider();
    QString code() const;
    QString text(const char *name) const { return window->findChild<QLabel *>(name)->text(); }

    std::unique_ptr<MainWindow> window;
    QList<HorizontalSlider *> sliders;
    QRandomGenerator random;
    bool refreshed = false;
    QString lastAction;
};

QPoint TestStorm::partOf(HorizontalSlider *bar, QStyle::SubControl part)
{
    const QRect rect = uitest::PartOf(bar, part);
    if (rect.isEmpty())
        return {};
    return {rect.left() + random.bounded(rect.width()), rect.top() + random.bounded(rect.height())};
}

HorizontalSlider *TestStorm::anySlider()
{
    return sliders[random.bounded(int(sliders.size()))];
}

QString TestStorm::code() const
{
    return text("lblBkgrdRed") + text("lblBkgrdGreen") + text("lblBkgrdBlue");
}

void TestStorm::verify(const QString &where)
{
    for (HorizontalSlider *bar : std::as_const(sliders)) {
        QVERIFY2(bar->value() >= 0 && bar->value() <= 255, qPrintable(where));
        QVERIFY2(bar->position() >= 0 && bar->position() <= 255, qPrintable(where));
    }
    const QColor sample =
        window->findChild<QWidget *>("Picture1")->palette().color(QPalette::Window);
    // Blank until the first notification; from then on always in step with the sliders.
    refreshed = refreshed || !text("lblRed").isEmpty();
    if (!refreshed) {
        QVERIFY2(code().isEmpty() && text("lblRed").isEmpty(), qPrintable(where));
        QCOMPARE(sample, uitest::SystemBase());
        return;
    }
    const int red = sliders[0]->position();
    const int green = sliders[1]->position();
    const int blue = sliders[2]->position();
    QCOMPARE(sample, QColor(red, green, blue));
    const QString expectedCode = QString("#%1%2%3")
                                     .arg(red, 2, 16, QChar('0'))
                                     .arg(green, 2, 16, QChar('0'))
                                     .arg(blue, 2, 16, QChar('0'))
                                     .toUpper();
    QVERIFY2(code() == expectedCode, qPrintable(where + ": " + code() + " != " + expectedCode));
    QCOMPARE(text("lblRed"), QString::number(red));
    QCOMPARE(text("lblGreenHex"), QString::number(green, 16).toUpper());
    QCOMPARE(text("lblBlue"), QString::number(blue));
}

void TestStorm::act(int step)
{
    static const Qt::Key keys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
                                   Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    static const QStyle::SubControl parts[] = {
        QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddPage,
        QStyle::SC_ScrollBarSubPage};
    QClipboard *clipboard = QGuiApplication::clipboard();
    const int action = random.bounded(10);
    switch (action) {
    case 0: {
        HorizontalSlider *bar = anySlider();
        const Qt::Key key = keys[random.bounded(8)];
        lastAction = QString("key %1 on %2").arg(key).arg(bar->objectName());
        bar->setFocus();
        QTest::keyClick(bar, key);
        break;
    }
    case 1: {
        HorizontalSlider *bar = anySlider();
        const QPoint at = partOf(bar, parts[random.bounded(4)]);
        lastAction = QString("click %1,%2 on %3").arg(at.x()).arg(at.y()).arg(bar->objectName());
        if (!at.isNull())
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at);
        break;
    }
    case 2: {
        HorizontalSlider *bar = anySlider();
        QPoint at = partOf(bar, QStyle::SC_ScrollBarSlider);
        lastAction = QString("drag on %1").arg(bar->objectName());
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, at);
        for (int move = random.bounded(1, 5); move > 0; --move) {
            at += QPoint(random.bounded(-300, 300), random.bounded(-10, 10));
            QTest::mouseMove(bar, at);
            verify(QString("step %1, %2, mid-drag").arg(step).arg(lastAction));
            if (QTest::currentTestFailed())
                return;
        }
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at);
        break;
    }
    case 3: {
        lastAction = "copy";
        const QString before = clipboard->text();
        QTest::mouseClick(window->findChild<QPushButton *>("cmdPaste"), Qt::LeftButton);
        QCOMPARE(clipboard->text(), code().isEmpty() ? before : code());
        break;
    }
    case 4:
        lastAction = "another program copies";
        clipboard->setText(QString("other %1").arg(step));
        break;
    case 5:
        lastAction = "About";
        window->findChild<QAction *>("mnuAbout")->trigger();
        break;
    case 6:
        lastAction = "About: OK";
        if (QWidget *about = uitest::TopLevel("Form1"))
            QTest::mouseClick(about->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        break;
    case 7:
        lastAction = "About: closed through its frame";
        if (QWidget *about = uitest::TopLevel("Form1"))
            about->close();
        break;
    case 8: {
        HorizontalSlider *bar = anySlider();
        const int delta = random.bounded(2) ? 120 : -120;
        lastAction = QString("wheel %1 on %2").arg(delta).arg(bar->objectName());
        const QPointF at(bar->width() / 2.0, bar->height() / 2.0);
        QWheelEvent wheel(at, bar->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
        break;
    }
    default:
        lastAction = "Tab";
        if (QWidget *focus = QApplication::focusWidget())
            QTest::keyClick(focus, random.bounded(2) ? Qt::Key_Tab : Qt::Key_Backtab);
        break;
    }
}

void TestStorm::randomActionsKeepEverythingConsistent()
{
    const quint32 seed = qEnvironmentVariableIsSet("TINTWELL_STORM_SEED")
                             ? qEnvironmentVariable("TINTWELL_STORM_SEED").toUInt()
                             : 20261218u;
    const int steps = qEnvironmentVariableIntValue("TINTWELL_STORM_STEPS") > 0
                          ? qEnvironmentVariableIntValue("TINTWELL_STORM_STEPS")
                          : 4000;
    qInfo("storm seed %u, %d steps (TINTWELL_STORM_SEED and TINTWELL_STORM_STEPS replay it)", seed,
          steps);
    random.seed(seed);

    QVERIFY(uitest::ShowMainWindow(window));
    sliders = {window->findChild<HorizontalSlider *>("hsbRed"),
               window->findChild<HorizontalSlider *>("hsbGreen"),
               window->findChild<HorizontalSlider *>("hsbBlue")};
    verify("at creation");

    for (int step = 1; step <= steps; ++step) {
        act(step);
        if (QTest::currentTestFailed())
            qFatal("storm failed at step %d (%s), seed %u", step, qPrintable(lastAction), seed);
        verify(QString("step %1, %2").arg(step).arg(lastAction));
        if (QTest::currentTestFailed())
            qFatal("storm failed at step %d (%s), seed %u", step, qPrintable(lastAction), seed);
        if (step % 50 == 0)
            QCoreApplication::processEvents(); // let deferred deletes and repaints happen
    }
    QVERIFY(uitest::TopLevelCount("Form1") <= 1);
    window.reset();
}

QTEST_MAIN(TestStorm)
#include "test_storm.moc"
