// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "platform/clipboard.h"
#include "platform/runtime.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>

// The runtime owns the application object, so each case runs a whole program.
class TestRuntime : public QObject
{
    Q_OBJECT

private slots:
    void endProgramReturnsItsStatusAndDestroysEveryWindow_data();
    void endProgramReturnsItsStatusAndDestroysEveryWindow();
    void runTimeErrorIsShownThenEndsWithAFailureStatus();
    void argumentsChangeNothing_data();
    void argumentsChangeNothing();
    void copyThatDoesNotTakeIsARunTimeError();
    void clearOnItsOwnEmptiesTheClipboardOnceTheNotificationIsOver();

private:
    int run(const std::function<void(QWidget *)> &whenShown, QPointer<QWidget> *startUp = nullptr,
            const QList<QByteArray> &arguments = {});
    static void answerTheMessageBox(QString *shown);
};

int TestRuntime::run(const std::function<void(QWidget *)> &whenShown, QPointer<QWidget> *startUp,
                     const QList<QByteArray> &arguments)
{
    QList<QByteArray> words{"tintwell"};
    words.append(arguments);
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());
    const platform::ProgramInfo program{"Tintwell", "2.00", {}};
    return platform::run(argc, argv.data(), program, [&] {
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
            platform::endProgram(status);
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

// Answers the message box the way a user would, once it is up.
void TestRuntime::answerTheMessageBox(QString *shown)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [shown, poll] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            *shown = box->text();
            poll->stop();
            box->accept();
        }
    });
    poll->start(10);
}

void TestRuntime::runTimeErrorIsShownThenEndsWithAFailureStatus()
{
    QString shown;
    const int result = run([&](QWidget *) {
        answerTheMessageBox(&shown);
        platform::reportRunTimeError("the clipboard is held by another program");
    });
    QCOMPARE(result, 1);
    QVERIFY2(shown.contains("the clipboard is held by another program"), qPrintable(shown));
}

void TestRuntime::argumentsChangeNothing_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::newRow("none") << QList<QByteArray>{};
    QTest::newRow("Qt's options") << QList<QByteArray>{
        "-reverse", "-qwindowtitle", "X", "-style", "Windows", "-stylesheet", "/nonexistent"};
    QTest::newRow("anything") << QList<QByteArray>{"--help", "file.txt"};
}

void TestRuntime::argumentsChangeNothing()
{
    QFETCH(QList<QByteArray>, arguments);
    QStringList seen;
    run(
        [&](QWidget *window) {
            seen = QStringList{QApplication::arguments().join(' '),
                               QVariant::fromValue(QGuiApplication::layoutDirection()).toString(),
                               QApplication::style()->name(), window->windowHandle()->title(),
                               qApp->styleSheet()};
            platform::endProgram(0);
        },
        nullptr, arguments);
    // What the runtime starts with when given nothing but its name.
    static QStringList plain;
    if (arguments.isEmpty())
        plain = seen;
    QCOMPARE(seen.first(), QString("tintwell"));
    QCOMPARE(seen, plain);
}

void TestRuntime::copyThatDoesNotTakeIsARunTimeError()
{
    QString shown;
    QString after;
    // A desktop clipboard that refuses, as one held by another program would.
    const platform::ClipboardWriter previous =
        platform::replaceClipboardWriter([](const QString &) { return false; });
    const int result = run([&](QWidget *) {
        QGuiApplication::clipboard()->setText("what was there");
        answerTheMessageBox(&shown);
        platform::clearClipboard();
        platform::setClipboardText("#C80AFF");
        after = QGuiApplication::clipboard()->text();
    });
    platform::replaceClipboardWriter(previous);
    QCOMPARE(result, 1);
    QVERIFY2(shown.contains("Clipboard"), qPrintable(shown));
    QCOMPARE(after, QString("what was there"));
}

void TestRuntime::clearOnItsOwnEmptiesTheClipboardOnceTheNotificationIsOver()
{
    QString during;
    QString after;
    run([&](QWidget *window) {
        QGuiApplication::clipboard()->setText("what was there");
        platform::clearClipboard();
        during = QGuiApplication::clipboard()->text();
        QTimer::singleShot(0, window, [&] {
            after = QGuiApplication::clipboard()->text();
            platform::endProgram(0);
        });
    });
    QCOMPARE(during, QString("what was there"));
    QCOMPARE(after, QString());
}

QTEST_APPLESS_MAIN(TestRuntime)
#include "test_runtime.moc"
