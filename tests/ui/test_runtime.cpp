// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "platform/runtime.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

// The runtime owns the application object, so each case runs a whole program.
class TestRuntime : public QObject
{
    Q_OBJECT

private slots:
    void endProgramReturnsItsStatusAndDestroysEveryWindow_data();
    void endProgramReturnsItsStatusAndDestroysEveryWindow();
    void runTimeErrorIsShownThenEndsWithAFailureStatus();

private:
    int run(const std::function<void(QWidget *)> &whenShown, QPointer<QWidget> *startUp = nullptr);
};

int TestRuntime::run(const std::function<void(QWidget *)> &whenShown, QPointer<QWidget> *startUp)
{
    int argc = 1;
    char name[] = "tintwell";
    char *argv[] = {name, nullptr};
    const platform::ProgramInfo program{"Tintwell", "2.00", {}};
    return platform::Run(argc, argv, program, [&] {
        auto window = std::make_unique<QWidget>();
        if (startUp)
            *startUp = window.get();
        QTimer::singleShot(0, window.get(), [&, raw = window.get()] { whenShown(raw); });
        return window;
    });
}

void TestRuntime::endProgramReturnsItsStatusAndDestroysEveryWindow_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("0") << 0;
    QTest::newRow("3") << 3;
}

void TestRuntime::endProgramReturnsItsStatusAndDestroysEveryWindow()
{
    QFETCH(int, status);
    QPointer<QWidget> startUp;
    QPointer<QWidget> hiddenOther;
    QPointer<QWidget> shownOther;
    bool visibleAfterEnd = true;
    bool enabledAfterEnd = true;
    const int result = run(
        [&](QWidget *) {
            hiddenOther = new QWidget; // an ownerless window that was never shown
            shownOther = new QWidget;
            shownOther->show();
            platform::EndProgram(status);
            visibleAfterEnd = startUp->isVisible() || shownOther->isVisible();
            // No input reaches a handler any more.
            enabledAfterEnd = startUp->isEnabled() || shownOther->isEnabled();
        },
        &startUp);
    QCOMPARE(result, status);
    QVERIFY(!visibleAfterEnd);
    QVERIFY(!enabledAfterEnd);
    QVERIFY(startUp.isNull());
    QVERIFY(hiddenOther.isNull());
    QVERIFY(shownOther.isNull());
}

void TestRuntime::runTimeErrorIsShownThenEndsWithAFailureStatus()
{
    QString shown;
    const int result = run([&](QWidget *) {
        // Answer the message box the way a user would, once it is up.
        auto *poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                shown = box->text();
                poll->stop();
                box->accept();
            }
        });
        poll->start(10);
        platform::ReportRunTimeError("the clipboard is held by another program");
    });
    QCOMPARE(result, 1);
    QVERIFY2(shown.contains("the clipboard is held by another program"), qPrintable(shown));
}

QTEST_APPLESS_MAIN(TestRuntime)
#include "test_runtime.moc"
