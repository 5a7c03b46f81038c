// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "core/colourcode.h"
#include "platform/accessibility.h"
#include "platform/controls.h"
#include "platform/screen.h"
#include "tintwell_version.h"
#include "ui/main/mainwindow.h"
#include "uitest.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTest>

#include <memory>

using platform::HorizontalSlider;

namespace {

// Builds the real main window with Qt Test and checks its layout, colours, keyboard and mouse
// input, clipboard output and what assistive tools are told. Qt Test runs init() and cleanup()
// around each test function and each data row, so every one starts with a fresh window: sliders at
// 0 and blank readouts. A typical test moves the sliders through setChannels() or synthetic
// events, then lets verifyReadouts() compare the nine readout labels and the sample colour with
// the expected channels. The clipboard and the application palette outlive the window, so tests
// that change the palette put it back with a scope guard, and clipboard tests set up their own
// starting contents.
const QStringList Readouts = {"lblRed",      "lblRedHex",     "lblGreen",
                              "lblGreenHex", "lblBlue",       "lblBlueHex",
                              "lblBkgrdRed", "lblBkgrdGreen", "lblBkgrdBlue"};

// Every other control the tests reach by name.
const QStringList Others = {"menuBar", "clientArea",   "Picture1", "cmdPaste", "hsbRed", "hsbGreen",
                            "hsbBlue", "lblTextBkgrd", "Label1",   "Label2",   "Label3", "Label4",
                            "Label5",  "Label6",       "Label7",   "Label8"};

// Expected or requested slider positions, within 0 to 255. It stays an aggregate so that tests can
// write {5, 255, 16} in red, green, blue order.
struct Channels {
    int red;
    int green;
    int blue;
};

} // namespace

// Qt Test finds the tests by their private slots: a new slot here becomes a test, and a slot
// ending in _data supplies the rows for the slot of the same name without that ending. Helpers
// therefore belong in the plain private section, or they would be run as tests.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowFrameAndMenu();
    void labelLayout_data();
    void labelLayout();
    void controlLayout_data();
    void controlLayout();
    void captionsFitTheirBoxes();
    void stateAtCreation();
    void systemColoursFollowTheDesktopPalette();
    void focusOrder();
    void everyNotificationRewritesAllReadouts_data();
    void everyNotificationRewritesAllReadouts();
    void keys_data();
    void keys();
    void arrowButtonsAndTrough_data();
    void arrowButtonsAndTrough();
    void dragShowsEveryPositionWhileTheThumbMoves();
    void copyPutsTheCodeOnTheClipboard();
    void copyBeforeAnyMovementLeavesTheClipboardAlone();
    void accessKeys();
    void heldAltCopiesLeaveTheMenuBarAlone();
    void iconFollowsTheStripeRule();
    void screenReadersHearNamesAndValues();
    void screenReaderRoles();
    void readoutsAreNamedWithTheirTextAsValue_data();
    void readoutsAreNamedWithTheirTextAsValue();
    void theCodeIsOneReadout();
    void readableOnDarkPalettes_data();
    void readableOnDarkPalettes();

private:
    // A control by name; init() has made sure each one the tests use is there.
    template <typename T = QWidget> T *control(const QString &name) const
    {
        return uitest::Control<T>(window.get(), name);
    }
    HorizontalSlider *slider(const QString &name) const { return control<HorizontalSlider>(name); }
    QString text(const QString &name) const { return control<QLabel>(name)->text(); }
    void setChannels(const Channels &channels);
    void verifyReadouts(const Channels &channels);
    QPoint subControlCentre(QScrollBar *bar, QStyle::SubControl part) const;

    // Filled by init() and emptied by cleanup(), so it is valid only while a test runs.
    std::unique_ptr<MainWindow> window;
};

// Looks up each name the tests rely on before the test body starts. A failed check here makes Qt
// Test skip that test, so a renamed control is reported by name instead of turning up as a null
// pointer in control().
void TestMainWindow::init()
{
    QVERIFY(uitest::ShowMainWindow(window));
    for (const QString &name : Readouts + Others)
        QVERIFY2(window->findChild<QWidget *>(name), qPrintable("no control named " + name));
}

void TestMainWindow::cleanup()
{
    // Destroys the window before the next init(), so slider positions, focus and mixed sample
    // colours do not carry over.
    window.reset();
}

// Moves the sliders one after another, so the window passes through mixed states: from a fresh
// window, {5, 255, 16} goes through (5, 0, 0) and (5, 255, 0). A slider already at the requested
// value sends no change, so setting zeros on a fresh window does not count as a movement.
void TestMainWindow::setChannels(const Channels &channels)
{
    slider("hsbRed")->setValue(channels.red);
    slider("hsbGreen")->setValue(channels.green);
    slider("hsbBlue")->setValue(channels.blue);
}

// Checks the nine labels and the sample against one set of channels. A failing QCOMPARE returns
// from this helper only; the calling test is marked as failed but carries on with its next line.
void TestMainWindow::verifyReadouts(const Channels &channels)
{
    // The separate hex readouts carry no leading zero: 10 is "A" and 0 is "0".
    const auto hex = [](int value) { return QString::number(value, 16).toUpper(); };
    // The pieces of the colour code need two digits each, so 10 is "0A" here. With the "#" on the
    // red piece, {5, 255, 16} must read "#05", "FF", "10".
    const auto padded = [](int value) {
        return QString::number(value, 16).toUpper().rightJustified(2, '0');
    };
    QCOMPARE(text("lblRed"), QString::number(channels.red));
    QCOMPARE(text("lblRedHex"), hex(channels.red));
    QCOMPARE(text("lblGreen"), QString::number(channels.green));
    QCOMPARE(text("lblGreenHex"), hex(channels.green));
    QCOMPARE(text("lblBlue"), QString::number(channels.blue));
    QCOMPARE(text("lblBlueHex"), hex(channels.blue));
    QCOMPARE(text("lblBkgrdRed"), "#" + padded(channels.red));
    QCOMPARE(text("lblBkgrdGreen"), padded(channels.green));
    QCOMPARE(text("lblBkgrdBlue"), padded(channels.blue));
    QCOMPARE(control("Picture1")->palette().color(QPalette::Window),
             QColor(channels.red, channels.green, channels.blue));
}

// Gives a point in the bar's own coordinates, ready for QTest's mouse functions. The trough parts
// and the thumb move with the slider position, so ask for it after the position has been set.
QPoint TestMainWindow::subControlCentre(QScrollBar *bar, QStyle::SubControl part) const
{
    return uitest::PartOf(bar, part).center();
}

void TestMainWindow::windowFrameAndMenu()
{
    QCOMPARE(window->objectName(), QString("main"));
    // The version macro has to expand to a string literal, since it is joined to the title by
    // literal concatenation.
    QCOMPARE(window->windowTitle(),
             QString("The Tintwell: HTML Color Generator Ver. " TINTWELL_RELEASE_VERSION));

    QWidget *client = control("clientArea");
    // Layout sizes are in twips, 1440 to the inch. At 96 dpi that is 15 to a pixel, so 7395 x 4755
    // stands for 493 x 317 pixels.
    QCOMPARE(uitest::PlaceInTwips(client).size(), QSize(7395, 4755));
    QCOMPARE(client->palette().color(QPalette::Window), QColor(0, 128, 128));
    QVERIFY(client->autoFillBackground());
    uitest::VerifyFont(client, "MS Sans Serif", 8.25, true);

    // Fixed frame: the window cannot be made larger or smaller than its layout.
    QCOMPARE(window->minimumSize(), window->maximumSize());

    // Both items must be plain actions in this order. Other tests depend on it:
    // heldAltCopiesLeaveTheMenuBarAlone() expects Alt to land on mnuExit as the first item, and
    // accessKeys() uses the "A" marked in "&About".
    auto *menu = control<QMenuBar>("menuBar");
    const QList<QAction *> items = menu->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->objectName(), QString("mnuExit"));
    QCOMPARE(items[0]->text(), QString("E&xit"));
    QCOMPARE(items[1]->objectName(), QString("mnuAbout"));
    QCOMPARE(items[1]->text(), QString("&About"));
    for (QAction *item : items)
        QVERIFY2(!item->menu(), "top-level commands, no drop-downs");
    QVERIFY(client->geometry().top() >= menu->geometry().bottom());
}

// Each row's tag is the object name of the label, which labelLayout() uses to find it. Rectangles
// are x, y, width and height in twips. The readouts have empty text because the rows are compared
// with a window whose sliders have not moved.
void TestMainWindow::labelLayout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("foreColour");
    QTest::addColumn<QString>("backColour");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("centred");

    // "transparent" is handled by labelLayout() itself; the other two names go to
    // uitest::Expected(), which resolves them when the row runs, so the table does not fix the
    // desktop's colours.
    const QString transparent = "transparent";
    const QString base = "window background";
    const QString text = "window text";
    const double windowFont = 8.25;
    // clang-format off
    QTest::newRow("lblTextBkgrd") << "HTML Color Code" << QRect(1200, 360, 1590, 255) << "#ffffff" << transparent << windowFont << false;
    // The three code boxes overlap by 15 twips: this one ends at 1440 + 495 = 1935 while the green
    // one starts at 1920, and green ends at 2295 while blue starts at 2280. The first box is wider
    // because it also holds the "#".
    QTest::newRow("lblBkgrdRed") << "" << QRect(1440, 960, 495, 375) << text << base << 12.0 << true;
    QTest::newRow("lblBkgrdGreen") << "" << QRect(1920, 960, 375, 375) << text << base << 12.0 << true;
    QTest::newRow("lblBkgrdBlue") << "" << QRect(2280, 960, 375, 375) << text << base << 12.0 << true;
    QTest::newRow("Label7") << "Sample Color:" << QRect(4680, 120, 1185, 195) << "#ffffff" << transparent << windowFont << false;
    QTest::newRow("Label1") << "RGB Value:" << QRect(5760, 1680, 1215, 255) << "#c00000" << "#008080" << windowFont << true;
    QTest::newRow("Label5") << "Hex:" << QRect(5760, 2040, 405, 195) << "#ff0000" << transparent << windowFont << false;
    QTest::newRow("Label6") << "Dec:" << QRect(6600, 2040, 420, 255) << "#ff0000" << transparent << windowFont << false;
    QTest::newRow("Label2") << "Red" << QRect(120, 2520, 615, 255) << "#000000" << "#008080" << 9.75 << false;
    QTest::newRow("Label3") << "Green" << QRect(120, 3240, 735, 255) << "#000000" << "#008080" << 9.75 << false;
    // Unlike "Red" and "Green", which are fixed black, this caption takes the desktop's window
    // text colour. systemColoursFollowTheDesktopPalette() and readableOnDarkPalettes() both use it
    // for that reason.
    QTest::newRow("Label4") << "Blue" << QRect(120, 3960, 615, 255) << text << "#008080" << 9.75 << false;
    QTest::newRow("lblRedHex") << "" << QRect(5520, 2520, 735, 375) << "#ff0000" << base << 12.0 << true;
    QTest::newRow("lblRed") << "" << QRect(6480, 2520, 735, 375) << "#ff0000" << base << 12.0 << true;
    QTest::newRow("lblGreenHex") << "" << QRect(5520, 3240, 735, 375) << "#008000" << base << 12.0 << true;
    QTest::newRow("lblGreen") << "" << QRect(6480, 3240, 735, 375) << "#008000" << base << 12.0 << true;
    QTest::newRow("lblBlueHex") << "" << QRect(5520, 3960, 735, 375) << "#0000c0" << base << 12.0 << true;
    QTest::newRow("lblBlue") << "" << QRect(6480, 3960, 735, 375) << "#0000c0" << base << 12.0 << true;
    QTest::newRow("Label8") << "Move the sliders to create your color!" << QRect(1440, 4440, 3195, 195) << "#ffffff" << transparent << windowFont << false;
    // clang-format on
}

void TestMainWindow::labelLayout()
{
    QFETCH(QString, text);
    QFETCH(QRect, place);
    QFETCH(QString, foreColour);
    QFETCH(QString, backColour);
    QFETCH(double, points);
    QFETCH(bool, centred);

    // The row's tag doubles as the object name, so a mistyped tag fails the lookup rather than
    // checking another label.
    auto *label = control<QLabel>(QTest::currentDataTag());
    QCOMPARE(label->parentWidget(), control("clientArea"));
    QCOMPARE(label->text(), text);
    QCOMPARE(uitest::PlaceInTwips(label), place);
    QCOMPARE(label->palette().color(QPalette::WindowText), uitest::Expected(foreColour));
    // A transparent label must not paint a background, which lets the client area's teal show
    // through. For the others the palette colour alone proves nothing: it is drawn only when
    // autoFillBackground() is on, so both are checked.
    if (backColour == QLatin1String("transparent")) {
        QVERIFY(!label->autoFillBackground());
    } else {
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::Window), uitest::Expected(backColour));
    }
    uitest::VerifyFont(label, "MS Sans Serif", points, true);
    // Compares the complete set of flags, so an additional vertical centring or word alignment
    // flag fails too.
    QCOMPARE(label->alignment(), Qt::AlignTop | (centred ? Qt::AlignHCenter : Qt::AlignLeft));
    // Plain text is demanded explicitly because a QLabel otherwise guesses whether its text is
    // rich text.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // Keeps labels out of the Tab cycle that focusOrder() walks.
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

// As in labelLayout_data(), the tag is the object name and the rectangle is in twips. The kind is
// the full class name with its namespace, as the meta-object reports it.
void TestMainWindow::controlLayout_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("place");

    QTest::newRow("cmdPaste") << "QPushButton" << QRect(1920, 1800, 3135, 375);
    QTest::newRow("hsbRed") << "platform::HorizontalSlider" << QRect(840, 2520, 4455, 300);
    QTest::newRow("hsbGreen") << "platform::HorizontalSlider" << QRect(840, 3240, 4455, 315);
    QTest::newRow("hsbBlue") << "platform::HorizontalSlider" << QRect(840, 3960, 4455, 300);
    QTest::newRow("Picture1") << "platform::PictureBox" << QRect(4080, 480, 2415, 975);
}

void TestMainWindow::controlLayout()
{
    QFETCH(QString, kind);
    QFETCH(QRect, place);

    QWidget *widget = control(QTest::currentDataTag());
    // Compares the exact class, so a base class or a further subclass with its own Q_OBJECT does
    // not pass.
    QCOMPARE(QString(widget->metaObject()->className()), kind);
    QCOMPARE(uitest::PlaceInTwips(widget), place);
    // Runs only for the rows that are scroll bars. These limits and steps are what keys_data() and
    // arrowButtonsAndTrough_data() build on: from 100, a step gives 105 or 95 and a page gives 120
    // or 80.
    if (auto *bar = qobject_cast<QScrollBar *>(widget)) {
        QCOMPARE(bar->orientation(), Qt::Horizontal);
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 255);
        QCOMPARE(bar->singleStep(), 5);
        QCOMPARE(bar->pageStep(), 20);
    }
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        // The "&" makes Alt+P the access key that accessKeys() presses.
        QCOMPARE(button->text(), QString("&Paste HTML Color Code to Clipbd"));
        uitest::VerifyFont(button, "MS Sans Serif", 8.25, true);
    }
    if (kind == QLatin1String("platform::PictureBox")) {
        QCOMPARE(widget->palette().color(QPalette::WindowText), uitest::SystemText());
        QVERIFY(widget->autoFillBackground());
    }
}

// Gathers every misfit in a list and fails once at the end, so one run shows all the captions that
// are too large instead of just the first.
void TestMainWindow::captionsFitTheirBoxes()
{
    // Every text that can ever be shown, measured with the real face against its box.
    QStringList failures;
    // A text fits when its advance width plus any spare width is no wider than the box and one
    // line of the font is no taller. An equal size still passes.
    const auto check = [&](const QWidget *box, const QString &caption, int spareWidth = 0) {
        const QFontMetrics metrics(box->font());
        const int width = metrics.horizontalAdvance(caption) + spareWidth;
        if (width > box->width() || metrics.height() > box->height())
            failures << QString("%1 \"%2\": %3x%4 in %5x%6")
                            .arg(box->objectName(), caption)
                            .arg(width)
                            .arg(metrics.height())
                            .arg(box->width())
                            .arg(box->height());
    };
    // Covers the fixed captions. The readouts are still empty at this point and are skipped; the
    // loop over the channel values below deals with them.
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            check(label, label->text());
    }
    // Goes through all 256 channel values with the program's own text functions. The red decimal
    // and hex boxes stand for the green and blue ones, which labelLayout_data() gives the same 735
    // x 375 size and 12 point font, and the green code box likewise stands for the blue. The red
    // code piece is checked separately because of its wider box.
    for (int value = 0; value <= 255; ++value) {
        const std::string decimal = core::DecimalText(static_cast<core::ChannelValue>(value));
        const std::string hex = core::HexText(decimal);
        check(control("lblRed"), QString::fromStdString(decimal));
        check(control("lblRedHex"), QString::fromStdString(hex));
        check(control("lblBkgrdRed"),
              QString::fromStdString(core::CodePiece(core::ChannelRole::Red, decimal, hex)));
        check(control("lblBkgrdGreen"),
              QString::fromStdString(core::CodePiece(core::ChannelRole::Green, decimal, hex)));
    }
    auto *paste = control<QPushButton>("cmdPaste");
    // One margin on the left and one on the right of the button's text.
    const int buttonMargins =
        2 * paste->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, paste);
    // The "&" only marks the access key and is not drawn as a character, so it must not add to the
    // measured width.
    check(paste, QString(paste->text()).remove('&'), buttonMargins);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
}

void TestMainWindow::stateAtCreation()
{
    for (const QString &name : Readouts)
        QVERIFY2(text(name).isEmpty(), qPrintable(name));
    for (const char *name : {"hsbRed", "hsbGreen", "hsbBlue"}) {
        // Value and position are separate on these sliders: position follows a thumb being
        // dragged, while value changes when the drag ends.
        QCOMPARE(slider(name)->value(), 0);
        QCOMPARE(slider(name)->position(), 0);
    }
    // All three at 0, yet the sample shows the window background until a slider moves.
    QCOMPARE(control("Picture1")->palette().color(QPalette::Window), uitest::SystemBase());
}

// Swaps the application palette under a live window and checks which colours follow it, which are
// fixed, and which are adjusted to stay readable.
void TestMainWindow::systemColoursFollowTheDesktopPalette()
{
    const QPalette original = QApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Base, QColor("#202020"));
    dark.setColor(QPalette::Text, QColor("#e0e0e0"));
    QApplication::setPalette(dark);
    // A failing QCOMPARE returns early, so the guard is what keeps the dark palette from leaking
    // into later tests. Restoring it a second time after the explicit setPalette() below does no
    // harm.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });

    // No events are processed between setPalette() and these checks, so the window must take on
    // the new colours during that call.
    QCOMPARE(control("Picture1")->palette().color(QPalette::Window), QColor("#202020"));
    QCOMPARE(control("lblRed")->palette().color(QPalette::Window), QColor("#202020"));
    // #e0e0e0 on #202020 has a contrast of about 12:1, so it is shown unchanged. On the teal
    // #008080 behind Label4 the same text reaches only about 3.6:1. #f8f8f8 gives just under 4.5:1
    // and #f9f9f9 about 4.53:1, which makes #f9f9f9 the first grey that passes there.
    QCOMPARE(control("lblBkgrdRed")->palette().color(QPalette::WindowText), QColor("#e0e0e0"));
    // Light window text on the fixed teal reads under 4.5:1: the nearest that reads.
    QCOMPARE(control("Label4")->palette().color(QPalette::WindowText), QColor("#f9f9f9"));
    // Fixed colours stay what the layout says.
    QCOMPARE(control("Label5")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(control("Label2")->palette().color(QPalette::Window), QColor(0, 128, 128));

    // A mixed sample is the user's colour, not a system one, and keeps it.
    setChannels({1, 2, 3});
    // The sample was mixed under the dark palette; going back to the light one must not reset it
    // to the window background.
    QApplication::setPalette(original);
    QCOMPARE(control("Picture1")->palette().color(QPalette::Window), QColor(1, 2, 3));
}

void TestMainWindow::focusOrder()
{
    // QApplication::focusWidget() is null until a window of the program is active, and activation
    // can take a moment, hence the waiting comparison that follows.
    QApplication::setActiveWindow(window.get());
    QTRY_COMPARE(QApplication::focusWidget(), control("Picture1"));
    // Starts from Picture1 and ends on it, so the fifth Tab proves that the cycle closes without
    // stopping anywhere else. Each key goes to whichever widget has the focus at that moment.
    for (const char *name : {"cmdPaste", "hsbRed", "hsbGreen", "hsbBlue", "Picture1"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString(name));
    }
    // From the first control, Shift+Tab must wrap backwards to the last one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("hsbBlue"));
}

void TestMainWindow::everyNotificationRewritesAllReadouts_data()
{
    QTest::addColumn<QString>("moved");
    QTest::newRow("red") << "hsbRed";
    QTest::newRow("green") << "hsbGreen";
    QTest::newRow("blue") << "hsbBlue";
}

// Shows that moving any one slider refreshes the complete set of readouts and not just its own.
void TestMainWindow::everyNotificationRewritesAllReadouts()
{
    QFETCH(QString, moved);
    // The numbers exercise the formatting: 5 needs padding in the code but not in its own hex box,
    // 255 is the top of the range, and 16 is "10" in hex.
    setChannels({5, 255, 16});
    verifyReadouts({5, 255, 16});
    QCOMPARE(text("lblBkgrdRed") + text("lblBkgrdGreen") + text("lblBkgrdBlue"),
             QString("#05FF10"));

    // Scribble over every readout: one slider's notification must put all nine right.
    for (const QString &name : Readouts)
        control<QLabel>(name)->setText("x");
    // Left takes one step of 5 off the moved slider, so its notification is a real change. The
    // other two stay where they were, yet their scribbled labels must be right again as well.
    QTest::keyClick(slider(moved), Qt::Key_Left);
    Channels expected{5, 255, 16};
    // Refers to the field that belongs to the moved slider, so the subtraction below changes the
    // expected set in place. For hsbGreen, 255 becomes 250 and its hex "FA".
    int &channel = moved == "hsbRed"     ? expected.red
                   : moved == "hsbGreen" ? expected.green
                                         : expected.blue;
    // No clamping is needed: the smallest starting channel is 5, which lands exactly on 0.
    channel -= 5;
    verifyReadouts(expected);

    // Zeros reached by moving are shown as "0" and "#000000", unlike the blank readouts of a fresh
    // window.
    setChannels({0, 0, 0});
    verifyReadouts({0, 0, 0});
}

// Down and Page Down raise the value just as Right does. The rows that stop at a limit cut a step
// short: 253 + 5 and 250 + 20 give 255, while 3 - 5 and 10 - 20 give 0.
void TestMainWindow::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    QTest::newRow("Right") << int(Qt::Key_Right) << 100 << 105;
    QTest::newRow("Down") << int(Qt::Key_Down) << 100 << 105;
    QTest::newRow("Left") << int(Qt::Key_Left) << 100 << 95;
    QTest::newRow("Up") << int(Qt::Key_Up) << 100 << 95;
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 100 << 120;
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 100 << 80;
    QTest::newRow("Home") << int(Qt::Key_Home) << 100 << 0;
    QTest::newRow("End") << int(Qt::Key_End) << 100 << 255;
    QTest::newRow("Right stops at 255") << int(Qt::Key_Right) << 253 << 255;
    QTest::newRow("Left stops at 0") << int(Qt::Key_Left) << 3 << 0;
    QTest::newRow("PageDown stops at 255") << int(Qt::Key_PageDown) << 250 << 255;
    QTest::newRow("PageUp stops at 0") << int(Qt::Key_PageUp) << 10 << 0;
    QTest::newRow("Right at 255") << int(Qt::Key_Right) << 255 << 255;
}

void TestMainWindow::keys()
{
    QFETCH(int, key);
    QFETCH(int, from);
    QFETCH(int, to);

    for (const char *name : {"hsbRed", "hsbGreen", "hsbBlue"}) {
        HorizontalSlider *bar = slider(name);
        bar->setValue(from);
        // Created after setValue(), so the set-up movement is not counted.
        QSignalSpy changes(bar, &HorizontalSlider::changed);
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key(key));
        QCOMPARE(bar->value(), to);
        // One key press gives one notification, and none when the slider already stands at the
        // limit, as in the row that presses Right at 255.
        QCOMPARE(changes.count(), from == to ? 0 : 1);
    }
    // The loop has taken each slider to the same end value, so all three channels are expected to
    // match.
    verifyReadouts({to, to, to});
}

// The part is a QStyle sub-control stored as an int and cast back in the test. The last two rows
// overshoot and are clamped: 254 + 5 gives 255, and 2 - 5 gives 0.
void TestMainWindow::arrowButtonsAndTrough_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    QTest::newRow("right arrow") << int(QStyle::SC_ScrollBarAddLine) << 100 << 105;
    QTest::newRow("left arrow") << int(QStyle::SC_ScrollBarSubLine) << 100 << 95;
    QTest::newRow("trough right of thumb") << int(QStyle::SC_ScrollBarAddPage) << 100 << 120;
    QTest::newRow("trough left of thumb") << int(QStyle::SC_ScrollBarSubPage) << 100 << 80;
    QTest::newRow("right arrow at the end") << int(QStyle::SC_ScrollBarAddLine) << 254 << 255;
    QTest::newRow("left arrow at the start") << int(QStyle::SC_ScrollBarSubLine) << 2 << 0;
}

void TestMainWindow::arrowButtonsAndTrough()
{
    QFETCH(int, part);
    QFETCH(int, from);
    QFETCH(int, to);

    HorizontalSlider *bar = slider("hsbGreen");
    // Must come before subControlCentre(): the troughs on either side of the thumb change size
    // with the value, so an earlier point could fall on another part.
    bar->setValue(from);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      subControlCentre(bar, QStyle::SubControl(part)));
    QCOMPARE(bar->value(), to);
    verifyReadouts({0, to, 0});
}

// Follows a drag from press to release. While the thumb is held, position moves and scrolled
// fires; value and changed wait for the release.
void TestMainWindow::dragShowsEveryPositionWhileTheThumbMoves()
{
    HorizontalSlider *bar = slider("hsbRed");
    QSignalSpy scrolls(bar, &HorizontalSlider::scrolled);
    QSignalSpy changes(bar, &HorizontalSlider::changed);
    QPoint at = subControlCentre(bar, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(bar->isSliderDown());

    // Positions seen so far. Each must be greater than the one before it, and the first greater
    // than 0, so a move that left the thumb still would fail.
    QList<int> seen;
    for (int step = 0; step < 6; ++step) {
        // Six moves of 40 pixels make 240, inside the bar's 4455 twips, or 297 pixels at 96 dpi.
        // Longer or additional moves could reach the end, where the position stops rising.
        at += QPoint(40, 0);
        QTest::mouseMove(bar, at);
        QVERIFY(bar->position() > (seen.isEmpty() ? 0 : seen.last()));
        seen << bar->position();
        // The readouts follow the thumb, not the value the bar settles on later.
        QCOMPARE(text("lblRed"), QString::number(bar->position()));
        QCOMPARE(bar->value(), 0);
        verifyReadouts({bar->position(), 0, 0});
    }
    // One scrolled signal for each move, and no changed signal while the button is still down.
    QCOMPARE(scrolls.count(), seen.size());
    QCOMPARE(changes.count(), 0);

    // Past the right end, yet near the bar: Windows snaps a thumb dragged far away from
    // its bar back to where the drag began.
    at.setX(bar->width() + 10);
    // Dragging beyond the end must hold the position at 255 rather than overshoot.
    QTest::mouseMove(bar, at);
    QCOMPARE(bar->position(), 255);
    // The release settles the value at the thumb's position and sends the single changed signal
    // for the entire drag.
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(bar->value(), 255);
    QCOMPARE(changes.count(), 1);
    verifyReadouts({255, 0, 0});
}

void TestMainWindow::copyPutsTheCodeOnTheClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    setChannels({200, 10, 255});
    QTest::mouseClick(control("cmdPaste"), Qt::LeftButton);
    QCOMPARE(clipboard->text(), QString("#C80AFF"));
    // Exactly one format: an additional rich text or HTML version would make this list longer and
    // fail.
    QCOMPARE(clipboard->mimeData()->formats(), QStringList{"text/plain"});

    // Copying again without a movement gives the same text, even over someone else's,
    // in one step: a clipboard manager that refills an empty clipboard never sees it empty.
    clipboard->setText("something else");
    // Records what the clipboard holds at each change notice, so a copy that cleared it first
    // would leave an empty entry here.
    QStringList seen;
    // The lambda refers to the local list, so the connection is cut below before the list goes out
    // of scope.
    const auto watch =
        connect(clipboard, &QClipboard::dataChanged, this, [&] { seen.append(clipboard->text()); });
    QTest::mouseClick(control("cmdPaste"), Qt::LeftButton);
    // Lets notices that arrive through the event loop come in before the connection is cut.
    QCoreApplication::processEvents();
    disconnect(watch);
    // Some platforms tell of the one change more than once; never of an empty clipboard.
    QVERIFY(!seen.isEmpty());
    // Builds a list of the same length with the code in each place, so every recorded entry must
    // be the full code, however many there were.
    QCOMPARE(seen, QStringList(seen.size(), "#C80AFF"));
    QCOMPARE(clipboard->text(), QString("#C80AFF"));

    // Black chosen by moving the sliders is a real code and is copied, unlike the untouched zeros
    // in the next test.
    setChannels({0, 0, 0});
    QTest::mouseClick(control("cmdPaste"), Qt::LeftButton);
    QCOMPARE(clipboard->text(), QString("#000000"));
}

// With no movement yet there is no code in the readouts, so the button must not overwrite what is
// on the clipboard.
void TestMainWindow::copyBeforeAnyMovementLeavesTheClipboardAlone()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText("what the user copied");
    // Set up after the test's own setText(), and then used to show that the click did not even
    // rewrite the same text.
    QSignalSpy clipboardChanges(clipboard, &QClipboard::dataChanged);
    QTest::mouseClick(control("cmdPaste"), Qt::LeftButton);
    QCOMPARE(clipboard->text(), QString("what the user copied"));
    QCOMPARE(clipboardChanges.count(), 0);

    // One movement of a single slider is enough to give a complete code; the untouched channels
    // count as 0.
    QTest::keyClick(slider("hsbBlue"), Qt::Key_End);
    QTest::mouseClick(control("cmdPaste"), Qt::LeftButton);
    QCOMPARE(clipboard->text(), QString("#0000FF"));
}

void TestMainWindow::accessKeys()
{
    QApplication::setActiveWindow(window.get());
    // Access keys work only in the active window, so the test waits for activation before it
    // presses any.
    QTRY_VERIFY(window->isActiveWindow());
    setChannels({5, 255, 16});
    // Empties the clipboard so that the waiting comparison cannot succeed on text left by an
    // earlier test.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(window.get(), Qt::Key_P, Qt::AltModifier);
    // An access key presses the button visibly, so the click comes a moment later.
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QString("#05FF10"));

    // Alt+X ends the program, so it is driven end to end instead; Alt+A is safe here.
    QSignalSpy about(window->findChild<QAction *>("mnuAbout"), &QAction::triggered);
    // The action is expected to have run, and its window to be visible, as soon as the key click
    // returns. A window that ran its own event loop until closed would keep the test stuck at this
    // line.
    QTest::keyClick(window.get(), Qt::Key_A, Qt::AltModifier);
    QCOMPARE(about.count(), 1);
    QVERIFY(uitest::TopLevel("Form1") && uitest::TopLevel("Form1")->isVisible());
}

// A screen reader's late copies of Alt, as Qt's bridge posts them to the window, must not
// leave the menu bar waiting on its first item; Alt itself still goes to the menu bar.
void TestMainWindow::heldAltCopiesLeaveTheMenuBarAlone()
{
    // Has to be in effect before the copies are posted. It is already on for the ordinary Alt
    // press below, which shows that it does not swallow that one.
    platform::ignoreHeldAltCopies();
    QApplication::setActiveWindow(window.get());
    QTRY_VERIFY(window->isActiveWindow());
    auto *menu = control<QMenuBar>("menuBar");
    QWidget *sample = control("Picture1");
    // Gives the focus a known home, so the test can tell whether the menu bar took it and gave it
    // back.
    sample->setFocus();

    // A normal tap of Alt still activates the first menu item, and Escape hands the focus back to
    // the sample. This also leaves the menu bar inactive for the second half.
    QTest::keyClick(window.get(), Qt::Key_Alt);
    QTRY_COMPARE(menu->activeAction(), window->findChild<QAction *>("mnuExit"));
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), sample);
    QVERIFY(!menu->activeAction());

    QWindow *handle = window->windowHandle();
    // The copies are posted to the QWindow and not to a widget. postEvent() takes ownership of the
    // events, so they must be made with new and not deleted here.
    QCoreApplication::postEvent(handle,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier));
    QCoreApplication::postEvent(handle,
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier));
    // The first call delivers the posted keys and the second whatever they queued in turn, so a
    // late activation of the menu bar would show up in the checks.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(!menu->activeAction());
    QCOMPARE(QApplication::focusWidget(), sample);
}

// The icon is made of diagonal stripes: a pixel's colour depends only on x + y, which runs from 0
// to 62 in a 32 x 32 image.
void TestMainWindow::iconFollowsTheStripeRule()
{
    QImage icon(":/tintwell/tintwell.bmp");
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), QSize(32, 32));
    // A palette image with 16 colours, so its colour table is checked as well as its pixels.
    QCOMPARE(icon.format(), QImage::Format_Indexed8);
    QCOMPARE(icon.colorCount(), 16);
    QVERIFY(!icon.hasAlphaChannel());

    // Upper limits are inclusive after the first band, and the order of the tests matters because
    // each relies on the earlier ones having failed. Pixel (10, 8) has d = 18 and is blue; (31,
    // 31) has d = 62, falls through every test and is cyan.
    const auto expected = [](int d) -> QColor {
        if (d < 16)
            return Qt::cyan;
        if (d <= 20)
            return Qt::blue;
        if (d <= 25)
            return Qt::green;
        if (d <= 30)
            return Qt::yellow;
        if (d <= 35)
            return Qt::red;
        if (d <= 40)
            return Qt::blue;
        if (d <= 45)
            return Qt::magenta;
        return Qt::cyan;
    };
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x)
            QCOMPARE(icon.pixelColor(x, y), expected(x + y));
    }
    // The window shows those pixels: its icon is compiled in from the XPM twin of the file.
    QVERIFY(!window->windowIcon().isNull());
    // value(0) gives an invalid size when the list is empty, so an icon without sizes fails the
    // comparison instead of reading past the end.
    QCOMPARE(window->windowIcon().availableSizes().value(0), QSize(32, 32));
    // Both sides are converted to RGB32, because a palette image and a pixmap's image have
    // different formats and would not compare equal as they are.
    QCOMPARE(window->windowIcon().pixmap(32).toImage().convertToFormat(QImage::Format_RGB32),
             icon.convertToFormat(QImage::Format_RGB32));
}

void TestMainWindow::screenReadersHearNamesAndValues()
{
    // The parameter hides the member function of the same name, hence this->control(). The
    // interface belongs to Qt's accessibility cache and must not be deleted by the test.
    const auto iface = [this](const char *control) {
        return QAccessible::queryAccessibleInterface(this->control(control));
    };
    const auto name = [&](const char *control) { return iface(control)->text(QAccessible::Name); };
    const auto description = [&](const char *control) {
        return iface(control)->text(QAccessible::Description);
    };
    QCOMPARE(name("hsbRed"), QString("Red"));
    QCOMPARE(name("hsbGreen"), QString("Green"));
    QCOMPARE(name("hsbBlue"), QString("Blue"));
    QCOMPARE(name("Picture1"), QString("Sample Color:"));
    // The name is the button's caption without the "&" that marks its access key.
    QCOMPARE(name("cmdPaste"), QString("Paste HTML Color Code to Clipbd"));

    setChannels({200, 10, 255});
    QAccessibleInterface *green = iface("hsbGreen");
    QCOMPARE(green->role(), QAccessible::ScrollBar);
    QCOMPARE(green->valueInterface()->currentValue().toInt(), 10);
    QCOMPARE(green->valueInterface()->minimumValue().toInt(), 0);
    QCOMPARE(green->valueInterface()->maximumValue().toInt(), 255);
    QCOMPARE(description("Picture1"), QString("red 200, green 10, blue 255"));
    // On a slider its hex readout and the whole code are heard too, as they are now.
    QCOMPARE(description("hsbGreen"), QString("hexadecimal A, HTML Color Code #C80AFF"));
    // Only red moves, but the whole code is part of each slider's description, so the text heard
    // on blue must change too. The slider's own hex stays unpadded, "5", while the code has "05".
    slider("hsbRed")->setValue(5);
    QCOMPARE(description("Picture1"), QString("red 5, green 10, blue 255"));
    QCOMPARE(description("hsbRed"), QString("hexadecimal 5, HTML Color Code #050AFF"));
    QCOMPARE(description("hsbBlue"), QString("hexadecimal FF, HTML Color Code #050AFF"));
}

void TestMainWindow::screenReaderRoles()
{
    // A frame is a top-level window to a screen reader, which drops the sample's focus
    // when it is one; a filler window is announced as nothing.
    QCOMPARE(QAccessible::queryAccessibleInterface(window.get())->role(), QAccessible::Window);
    QCOMPARE(QAccessible::queryAccessibleInterface(control("Picture1"))->role(),
             QAccessible::Graphic);
    // The sample is a graphic that also takes part in the Tab order, so it must say that it can be
    // focused.
    QVERIFY(QAccessible::queryAccessibleInterface(control("Picture1"))->state().focusable);

    // Labels that are not the program's own stay what Qt makes of them: a message box's
    // icon is a graphic, its text plain text.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Tintwell"), QStringLiteral("Text"));
    // This is the object name QMessageBox gives its icon label internally. The check for null
    // below turns a changed name into a plain failure.
    const auto *icon = box.findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
    QVERIFY(icon);
    // The lookup takes a pointer to a non-const object, although the label is only read here.
    QCOMPARE(QAccessible::queryAccessibleInterface(const_cast<QLabel *>(icon))->role(),
             QAccessible::Graphic);
}

// The tags are object names, and the values are what the readouts show for {200, 10, 255}. Green's
// own hex box gives "A", while the same channel is "0A" inside the code.
void TestMainWindow::readoutsAreNamedWithTheirTextAsValue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    QTest::newRow("lblRedHex") << "Red hexadecimal"
                               << "C8";
    QTest::newRow("lblRed") << "Red decimal"
                            << "200";
    QTest::newRow("lblGreenHex") << "Green hexadecimal"
                                 << "A";
    QTest::newRow("lblGreen") << "Green decimal"
                              << "10";
    QTest::newRow("lblBlueHex") << "Blue hexadecimal"
                                << "FF";
    QTest::newRow("lblBlue") << "Blue decimal"
                             << "255";
    // The three code boxes read as one code, on the first box.
    QTest::newRow("lblBkgrdRed") << "HTML Color Code"
                                 << "#C80AFF";
}

void TestMainWindow::readoutsAreNamedWithTheirTextAsValue()
{
    QFETCH(QString, name);
    QFETCH(QString, value);

    // Fetched once and kept across setChannels(), so the same interface must answer with the
    // current text and not with a copy from when it was made.
    QAccessibleInterface *readout =
        QAccessible::queryAccessibleInterface(control(QTest::currentDataTag()));
    QCOMPARE(readout->role(), QAccessible::StaticText);
    QCOMPARE(readout->text(QAccessible::Name), name);
    // The text interface must exist even while the readout is blank; it then reports an empty
    // text, and the value is empty as well.
    QVERIFY(readout->textInterface());
    QCOMPARE(readout->textInterface()->text(0, readout->textInterface()->characterCount()),
             QString());
    QCOMPARE(readout->text(QAccessible::Value), QString());

    setChannels({200, 10, 255});
    // The name says what the readout is, so it must stay the same while the value changes.
    QCOMPARE(readout->text(QAccessible::Name), name);
    QCOMPARE(readout->text(QAccessible::Value), value);
    QAccessibleTextInterface *text = readout->textInterface();
    // For the code box this is 7 characters, "#C80AFF", although the label itself shows only
    // "#C8".
    QCOMPARE(text->characterCount(), value.size());
    QCOMPARE(text->text(0, text->characterCount()), value);
    // Each character where it is drawn, so a review of the screen finds it in its box.
    for (int offset = 0; offset < value.size(); ++offset) {
        const QRect place = text->characterRect(offset);
        // (The code's characters spread over three boxes: see theCodeIsOneReadout.)
        if (QLatin1String(QTest::currentDataTag()) != QLatin1String("lblBkgrdRed"))
            QVERIFY2(readout->rect().contains(place), qPrintable(QString::number(offset)));
        // The two lookups must agree: the centre of a character's rectangle, in screen
        // coordinates, has to lead back to the same offset.
        QCOMPARE(text->offsetAtPoint(place.center()), offset);
    }
}

void TestMainWindow::theCodeIsOneReadout()
{
    setChannels({200, 10, 255});
    QAccessibleTextInterface *code =
        QAccessible::queryAccessibleInterface(control("lblBkgrdRed"))->textInterface();
    // Names the code box on screen that contains the centre of a character, or gives an empty
    // string when none does. The boxes overlap slightly, and the first match in red, green, blue
    // order wins.
    const auto boxOf = [&](int offset) {
        for (const char *box : {"lblBkgrdRed", "lblBkgrdGreen", "lblBkgrdBlue"}) {
            const QWidget *label = control(box);
            // characterRect() answers in screen coordinates, so the label's rectangle is mapped to
            // the screen before comparing.
            if (QRect(label->mapToGlobal(QPoint(0, 0)), label->size())
                    .contains(code->characterRect(offset).center()))
                return QString(box);
        }
        return QString();
    };
    // "#C8", "0A", "FF": the characters lie in the box that shows them.
    const QStringList boxes = {"lblBkgrdRed",   "lblBkgrdRed",  "lblBkgrdRed", "lblBkgrdGreen",
                               "lblBkgrdGreen", "lblBkgrdBlue", "lblBkgrdBlue"};
    // Offsets 0 to 2 belong to the red box, 3 and 4 to the green and 5 and 6 to the blue.
    for (int offset = 0; offset < boxes.size(); ++offset)
        QCOMPARE(boxOf(offset), boxes.at(offset));
    // The other two boxes are drawn pieces of it: nothing of their own to read twice.
    for (const char *piece : {"lblBkgrdGreen", "lblBkgrdBlue"}) {
        // These boxes still have an interface, but with an empty name and no text interface, so
        // the code is read once, from the red box.
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(control(piece));
        QCOMPARE(box->text(QAccessible::Name), QString());
        QVERIFY(!box->textInterface());
    }
    // Plain captions keep their text as their name.
    QCOMPARE(QAccessible::queryAccessibleInterface(control("Label5"))->text(QAccessible::Name),
             QString("Hex:"));
}

void TestMainWindow::readableOnDarkPalettes_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");

    // As the gtk3 platform theme with Adwaita:dark and qt6ct's "darker" scheme give them.
    QTest::newRow("Adwaita dark") << QColor("#242424") << QColor("#f0f0f0");
    QTest::newRow("qt6ct darker") << QColor("#3d3d3d") << QColor("#ffffff");
    QTest::newRow("black") << QColor("#000000") << QColor("#ffffff");
    // On this grey even white reaches only about 3.9:1, so readable text has to be darker than the
    // background. On the three darker rows black is the one that fails, so the text has to go
    // lighter. Together the rows cover both directions.
    QTest::newRow("mid grey") << QColor("#808080") << QColor("#000000");
}

// The readouts draw the layout's colours on the desktop's background, so their text may have to
// change to stay readable. The test checks that it does, that the background is left alone, and
// that the change is undone with the palette.
void TestMainWindow::readableOnDarkPalettes()
{
    QFETCH(QColor, base);
    QFETCH(QColor, text);

    const QPalette original = QApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::WindowText, text);
    QApplication::setPalette(dark);
    // Puts the palette back even when a check fails and returns early, so later tests do not run
    // on the dark one.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
    setChannels({200, 10, 255});

    for (const QString &name : Readouts) {
        const QPalette shown = control(name)->palette();
        const double contrast =
            uitest::Contrast(shown.color(QPalette::WindowText), shown.color(QPalette::Window));
        // 4.5:1 is the WCAG minimum for normal text. The message carries the label's name and the
        // measured ratio.
        QVERIFY2(contrast >= 4.5, qPrintable(QString("%1: %2").arg(name).arg(contrast)));
        // Still the desktop's background: the text is what gives way.
        QCOMPARE(shown.color(QPalette::Window), base);
    }
    // The layout's own pairs stay as laid out.
    QCOMPARE(control("Label5")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // 192 is c0 in hex, so this is the #c00000 from labelLayout_data(), on a teal background that
    // the layout also fixes.
    QCOMPARE(control("Label1")->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    QCOMPARE(control("Label2")->palette().color(QPalette::WindowText), QColor(0, 0, 0));

    // Back on the light palette, every colour is what the layout gives again.
    QApplication::setPalette(original);
    // The layout's colours must come back exactly, so an adjusted colour has to be worked out from
    // the original each time and must not replace it.
    QCOMPARE(control("lblRed")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(control("lblBlueHex")->palette().color(QPalette::WindowText), QColor(0, 0, 192));
    QCOMPARE(control("Label4")->palette().color(QPalette::WindowText), uitest::SystemText());
}

// Supplies main() with the application object and runs the slots. The class is declared in this
// source file, so the moc output has to be included after it.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
