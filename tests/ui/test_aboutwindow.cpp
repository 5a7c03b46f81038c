// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "platform/screen.h"
#include "platform/twips.h"
#include "tintwell_version.h"
#include "ui/about/aboutwindow.h"
#include "ui/main/mainwindow.h"
#include "uitest.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The help line points at what the installed program has: its manual page, or on Windows
// the README in the zip.
#ifdef Q_OS_WIN
constexpr auto ContactLine = "Help: README.txt";
#else
constexpr auto ContactLine = "Help: man tintwell";
#endif

} // namespace

class TestAboutWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void frameLinesAndFocus();
    void firstAboutCreatesCentredAndShows();
    void okHidesAndAboutShowsItWhereItWas();
    void aboutOnAShownWindowKeepsOneWindow();
    void frameCloseDiscardsAndTheNextAboutCentresAnew();
    void enterAndEscapeActivateOk_data();
    void enterAndEscapeActivateOk();
    void mainWindowStaysUsable();
    void screenReadersGetADialogWithItsCredits();
    void creditsReadableOnDarkPalettes_data();
    void creditsReadableOnDarkPalettes();

private:
    QWidget *about();
    QPoint centredPosition(QWidget *window) const;

    std::unique_ptr<MainWindow> window;
};

void TestAboutWindow::init()
{
    QVERIFY(uitest::ShowMainWindow(window));
}

void TestAboutWindow::cleanup()
{
    window.reset();
    QCOMPARE(uitest::TopLevelCount("Form1"), 0);
}

QWidget *TestAboutWindow::about()
{
    window->findChild<QAction *>("mnuAbout")->trigger();
    QWidget *form = uitest::TopLevel("Form1");
    if (form && !QTest::qWaitForWindowExposed(form))
        return nullptr;
    return form;
}

QPoint TestAboutWindow::centredPosition(QWidget *form) const
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Before the first show no frame is known yet: the window's own size is what counts.
    const QSize outer = form->size();
    return {qRound((screen.width() - outer.width()) / 2.0),
            qRound((screen.height() - outer.height()) / 2.0)};
}

void TestAboutWindow::layout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");

    QTest::newRow("Label1") << "" << QRect(1320, 360, 2055, 255) << "Arial" << 11.25 << true;
    QTest::newRow("Label2") << "" << QRect(1320, 720, 2055, 255) << "Arial" << 11.25 << true;
    QTest::newRow("Label3") << "" << QRect(1440, 1080, 1815, 375) << "Arial" << 9.75 << true;
    QTest::newRow("Label4") << "ver. " TINTWELL_RELEASE_VERSION " " << QRect(2040, 1560, 615, 255)
                            << "MS Sans Serif" << 8.25 << false;
    QTest::newRow("cmdOK") << "OK" << QRect(1920, 2520, 975, 495) << "MS Sans Serif" << 8.25
                           << false;
}

void TestAboutWindow::layout()
{
    QFETCH(QString, text);
    QFETCH(QRect, place);
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(bool, bold);

    QWidget *form = about();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QString("About..."));
    QCOMPARE(uitest::PlaceInTwips(form).size(), QSize(4815, 3120));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QCOMPARE(form->palette().color(QPalette::Window), QColor(255, 192, 128));
    QVERIFY2(form->windowIcon().isNull(), "the About window has no icon");
    QVERIFY(!form->parentWidget());

    QWidget *control = form->findChild<QWidget *>(QTest::currentDataTag());
    QVERIFY(control);
    QCOMPARE(uitest::PlaceInTwips(control), place);
    uitest::VerifyFont(control, family, points, bold);
    if (auto *label = qobject_cast<QLabel *>(control)) {
        if (!text.isEmpty())
            QCOMPARE(label->text(), text);
        QVERIFY(!label->text().isEmpty());
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::Window), QColor(255, 192, 128));
        QCOMPARE(label->palette().color(QPalette::WindowText), uitest::Expected("default"));
        const QFontMetrics metrics(label->font());
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(label->text()));
        QVERIFY(metrics.height() <= label->height());
    } else {
        QCOMPARE(qobject_cast<QPushButton *>(control)->text(), text);
    }
}

void TestAboutWindow::frameLinesAndFocus()
{
    QWidget *form = about();
    // Heading, author, contact: the credit lines read top to bottom in that order.
    QCOMPARE(form->findChild<QLabel *>("Label1")->text(), QString("The Tintwell"));
    QCOMPARE(form->findChild<QLabel *>("Label2")->text(), QString("The Tintwell team"));
    // The contact line points at the manual page every install of the program carries.
    QCOMPARE(form->findChild<QLabel *>("Label3")->text(), QString(ContactLine));

    const struct {
        const char *name;
        QRect pixels;
    } lines[] = {
        {"Line1", QRect(QPoint(48, 16), QPoint(48, 128))},
        {"Line2", QRect(QPoint(48, 128), QPoint(272, 128))},
        {"Line3", QRect(QPoint(48, 16), QPoint(272, 16))},
        {"Line4", QRect(QPoint(272, 16), QPoint(272, 128))},
    };
    for (const auto &line : lines) {
        QWidget *drawn = form->findChild<QWidget *>(line.name);
        QVERIFY2(drawn, line.name);
        QCOMPARE(drawn->geometry(), line.pixels);
        QCOMPARE(drawn->palette().color(QPalette::Window), uitest::SystemText());
    }

    QImage picture = form->grab().toImage();
    QCOMPARE(picture.pixelColor(48, 70), uitest::SystemText());
    QCOMPARE(picture.pixelColor(160, 128), uitest::SystemText());
    QCOMPARE(picture.pixelColor(30, 70), QColor(255, 192, 128));

    QStringList focusable;
    for (QWidget *child : form->findChildren<QWidget *>()) {
        if (child->focusPolicy() != Qt::NoFocus)
            focusable << child->objectName();
    }
    QCOMPARE(focusable, QStringList{"cmdOK"});
    QTRY_COMPARE(form->focusWidget(), form->findChild<QWidget *>("cmdOK"));
}

void TestAboutWindow::firstAboutCreatesCentredAndShows()
{
    QCOMPARE(uitest::TopLevelCount("Form1"), 0);
    QWidget *form = about();
    QVERIFY(form && form->isVisible());
    QCOMPARE(form->pos(), centredPosition(form));
    QVERIFY(!form->isModal());
}

void TestAboutWindow::okHidesAndAboutShowsItWhereItWas()
{
    QWidget *form = about();
    const QPoint moved = form->pos() + QPoint(-37, 23);
    form->move(moved);
    QTest::mouseClick(form->findChild<QWidget *>("cmdOK"), Qt::LeftButton);
    QVERIFY(!form->isVisible());
    QCOMPARE(uitest::TopLevel("Form1"), form); // hidden, not discarded

    QCOMPARE(about(), form);
    QVERIFY(form->isVisible());
    QCOMPARE(form->pos(), moved);
}

void TestAboutWindow::aboutOnAShownWindowKeepsOneWindow()
{
    QWidget *first = about();
    QWidget *second = about();
    QCOMPARE(second, first);
    QCOMPARE(uitest::TopLevelCount("Form1"), 1);
    QVERIFY(first->isVisible());
}

void TestAboutWindow::frameCloseDiscardsAndTheNextAboutCentresAnew()
{
    QPointer<QWidget> form = about();
    form->move(form->pos() + QPoint(50, 50));
    QVERIFY(form->close());
    QTRY_VERIFY(form.isNull());
    QVERIFY(window->isVisible()); // only the About window went

    QWidget *fresh = about();
    QVERIFY(fresh && fresh->isVisible());
    QCOMPARE(fresh->pos(), centredPosition(fresh));
}

void TestAboutWindow::enterAndEscapeActivateOk_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TestAboutWindow::enterAndEscapeActivateOk()
{
    QFETCH(int, key);
    QWidget *form = about();
    QApplication::setActiveWindow(form);
    QTRY_COMPARE(QApplication::focusWidget(), form->findChild<QWidget *>("cmdOK"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QTRY_VERIFY(!form->isVisible());
}

void TestAboutWindow::mainWindowStaysUsable()
{
    QWidget *form = about();
    QVERIFY(form->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
    auto *red = window->findChild<QWidget *>("hsbRed");
    QTest::keyClick(red, Qt::Key_End);
    QCOMPARE(window->findChild<QLabel *>("lblBkgrdRed")->text(), QString("#FF"));
    QVERIFY(form->isVisible());
}

void TestAboutWindow::screenReadersGetADialogWithItsCredits()
{
    QWidget *form = about();
    QAccessibleInterface *dialog = QAccessible::queryAccessibleInterface(form);
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), QString("About..."));
    // One text for the framed block, heard line by line: a screen reader reads a dialog's
    // labels when it opens, but passes over lines of fewer than three words.
    QAccessibleInterface *credits =
        QAccessible::queryAccessibleInterface(form->findChild<QLabel *>("Label1"));
    QCOMPARE(credits->role(), QAccessible::StaticText);
    QCOMPARE(credits->text(QAccessible::Name),
             QString("The Tintwell. The Tintwell team. %1. ver. " TINTWELL_RELEASE_VERSION)
                 .arg(ContactLine));
    QAccessibleTextInterface *text = credits->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()),
             QString("The Tintwell\nThe Tintwell team\n%1\nver. " TINTWELL_RELEASE_VERSION " ")
                 .arg(ContactLine));
    // The contact line's first character is drawn in the contact line's box.
    const QLabel *contact = form->findChild<QLabel *>("Label3");
    const int offset = static_cast<int>(text->text(0, text->characterCount()).indexOf("Help"));
    QVERIFY(QRect(contact->mapToGlobal(QPoint(0, 0)), contact->size())
                .contains(text->characterRect(offset).center()));
    for (const char *line : {"Label2", "Label3", "Label4"}) {
        QAccessibleInterface *piece =
            QAccessible::queryAccessibleInterface(form->findChild<QLabel *>(line));
        QCOMPARE(piece->text(QAccessible::Name), QString());
    }
}

void TestAboutWindow::creditsReadableOnDarkPalettes_data()
{
    QTest::addColumn<QColor>("windowText");

    // The label text colour of the gtk3 platform theme with Adwaita:dark, and of qt6ct.
    QTest::newRow("Adwaita dark") << QColor("#f0f0f0");
    QTest::newRow("qt6ct darker") << QColor("#ffffff");
}

void TestAboutWindow::creditsReadableOnDarkPalettes()
{
    QFETCH(QColor, windowText);

    const QPalette original = QApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::WindowText, windowText);
    QApplication::setPalette(dark);
    const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });

    QWidget *form = about();
    for (const char *name : {"Label1", "Label2", "Label3", "Label4"}) {
        const QPalette shown = form->findChild<QLabel *>(name)->palette();
        QCOMPARE(shown.color(QPalette::Window), QColor(255, 192, 128));
        const double contrast =
            uitest::Contrast(shown.color(QPalette::WindowText), shown.color(QPalette::Window));
        QVERIFY2(contrast >= 4.5, qPrintable(QString("%1: %2").arg(name).arg(contrast)));
    }
    QApplication::setPalette(original);
    QCOMPARE(form->findChild<QLabel *>("Label1")->palette().color(QPalette::WindowText),
             original.color(QPalette::WindowText));
}

QTEST_MAIN(TestAboutWindow)
#include "test_aboutwindow.moc"
