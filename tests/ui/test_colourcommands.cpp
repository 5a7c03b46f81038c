// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "platform/clipboardreader.h"
#include "platform/controls.h"
#include "platform/note.h"
#include "platform/screencolour.h"
#include "ui/main/mainwindow.h"
#include "uitest.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

using platform::HorizontalSlider;

namespace {

struct Channels {
    int red;
    int green;
    int blue;
};

const QStringList Readouts = {"lblRed",      "lblRedHex",     "lblGreen",
                              "lblGreenHex", "lblBlue",       "lblBlueHex",
                              "lblBkgrdRed", "lblBkgrdGreen", "lblBkgrdBlue"};

const QString Unchanged = QStringLiteral("unchanged");

} // namespace

Q_DECLARE_METATYPE(Channels)
Q_DECLARE_METATYPE(std::optional<Channels>)

// The commands beyond the layout: the client area's context menu, its keys, and what
// pasting, picking and copying do to the window and the clipboard.
class TestColourCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuHoldsTheCommandsWithTheirKeys();
    void whereTheMenuOpens_data();
    void whereTheMenuOpens();
    void menuFromTheKeyboardOpensBesideTheFocus();
    void keysReachTheirCommandsFromEveryControl_data();
    void keysReachTheirCommandsFromEveryControl();
    void paste_data();
    void paste();
    void pasteIsReadAfterTheCommand();
    void pasteAgainReplacesThePasteUnderWay();
    void pasteNotes_data();
    void pasteNotes();
    void pasteAnImageChangesNothing();
    void pasteBeforeAnyMovementShowsEverything();
    void copyForms_data();
    void copyForms();
    void copyFormsBeforeAnyMovementLeaveTheClipboardAlone();
    void copyButtonShowsNoNote();
    void pickTakesTheColourUnderTheClick();
    void pickAndCopyCopiesAsTheButtonDoes();
    void keysTakeThePixelUnderThePointer_data();
    void keysTakeThePixelUnderThePointer();
    void arrowsMoveThePointerByDevicePixels_data();
    void arrowsMoveThePointerByDevicePixels();
    void loupeShowsThePixelBesideThePointer_data();
    void loupeShowsThePixelBesideThePointer();
    void pickGivenUpChangesNothing_data();
    void pickGivenUpChangesNothing();
    void whilePickingNoOtherCommandRuns();
    void recentColoursStartEmptyAndSayWhy();
    void recentColoursRecord_data();
    void recentColoursRecord();
    void recentColoursNewestFirstOnceEachTwelveAtMost();
    void choosingARecentColourShowsWhatAPasteShows();
    void recentColoursFromTheKeyboard();

private:
    template <typename T = QWidget> T *control(const QString &name) const
    {
        return uitest::Control<T>(window.get(), name);
    }
    QAction *action(const QString &name) const { return control<QAction>(name); }
    QMenu *menu() const { return control<QMenu>("contextMenu"); }
    platform::ClipboardReader *reader() const
    {
        return control<platform::ClipboardReader>("clipboardReader");
    }
    // Pastes and waits for the clipboard's read to end, however it ends.
    void pasteAndWait();
    HorizontalSlider *slider(const QString &name) const { return control<HorizontalSlider>(name); }
    QStringList shown() const;
    void setChannels(const Channels &channels);
    void verifyShows(const Channels &channels);
    void closeMenu();
    void verifyMenuOpensAt(const QPoint &point) const;
    void clickToPick(const QPoint &onWindow);
    QStringList recentCodes() const;
    void paste(const QString &text);

    std::unique_ptr<MainWindow> window;
};

void TestColourCommands::init()
{
    QVERIFY(uitest::ShowMainWindow(window));
    QApplication::setActiveWindow(window.get());
    QTRY_VERIFY(window->isActiveWindow());
    QGuiApplication::clipboard()->clear();
}

void TestColourCommands::cleanup()
{
    window.reset();
}

QStringList TestColourCommands::shown() const
{
    QStringList texts;
    for (const QString &name : Readouts)
        texts << window->findChild<QLabel *>(name)->text();
    texts << window->findChild<QWidget *>("Picture1")->palette().color(QPalette::Window).name();
    for (const char *name : {"hsbRed", "hsbGreen", "hsbBlue"})
        texts << QString::number(window->findChild<HorizontalSlider *>(name)->value());
    return texts;
}

void TestColourCommands::setChannels(const Channels &channels)
{
    // Each slider moves, so that its change notification runs whatever the values.
    for (const char *name : {"hsbRed", "hsbGreen", "hsbBlue"})
        slider(name)->setValue(slider(name)->value() == 128 ? 129 : 128);
    slider("hsbRed")->setValue(channels.red);
    slider("hsbGreen")->setValue(channels.green);
    slider("hsbBlue")->setValue(channels.blue);
}

// What the sliders, the sample, the nine readouts and the code boxes must show.
void TestColourCommands::verifyShows(const Channels &channels)
{
    const auto hex = [](int value) { return QString::number(value, 16).toUpper(); };
    const auto padded = [&](int value) { return hex(value).rightJustified(2, '0'); };
    QCOMPARE(slider("hsbRed")->value(), channels.red);
    QCOMPARE(slider("hsbGreen")->value(), channels.green);
    QCOMPARE(slider("hsbBlue")->value(), channels.blue);
    const QStringList expected = {QString::number(channels.red),
                                  hex(channels.red),
                                  QString::number(channels.green),
                                  hex(channels.green),
                                  QString::number(channels.blue),
                                  hex(channels.blue),
                                  "#" + padded(channels.red),
                                  padded(channels.green),
                                  padded(channels.blue)};
    QCOMPARE(shown().mid(0, 9), expected);
    QCOMPARE(control("Picture1")->palette().color(QPalette::Window),
             QColor(channels.red, channels.green, channels.blue));
}

void TestColourCommands::pasteAndWait()
{
    QSignalSpy reads(reader(), &platform::ClipboardReader::finished);
    action("pasteColourCode")->trigger();
    QTRY_COMPARE(reads.count(), 1);
}

void TestColourCommands::closeMenu()
{
    menu()->hide();
    QTRY_VERIFY(!menu()->isVisible());
}

void TestColourCommands::menuHoldsTheCommandsWithTheirKeys()
{
    const auto listed = [](const QMenu *from, QStringList &texts, QStringList &keys) {
        for (QAction *item : from->actions()) {
            if (item->isSeparator())
                continue;
            texts << item->text();
            QStringList sequences;
            for (const QKeySequence &sequence : item->shortcuts())
                sequences << sequence.toString(QKeySequence::PortableText);
            keys << sequences.join(" ");
        }
    };
    QStringList texts;
    QStringList keys;
    listed(menu(), texts, keys);
    QCOMPARE(texts,
             QStringList({"&Paste Color Code", "Pic&k Color from Screen", "Pick &and Copy Color",
                          "Rec&ent Colors", QString::fromUtf8("Check Con&trast\u2026"),
                          "&Copy HTML Color Code", "Copy &As"}));
    QCOMPARE(keys, QStringList({"Ctrl+V Shift+Ins", "Ctrl+K", "Ctrl+Shift+K", "", "Ctrl+T",
                                "Ctrl+C Ctrl+Ins", ""}));
    QCOMPARE(menu()->actions().last()->menu(), control<QMenu>("copyAsMenu"));

    // Each form's key is Ctrl+Shift and its item's access letter.
    texts.clear();
    keys.clear();
    listed(control<QMenu>("copyAsMenu"), texts, keys);
    QCOMPARE(texts, QStringList({"&rgb()", "&hsl()", "&oklch()", "&lower-case hex (#rrggbb)",
                                 "hex &without # (rrggbb)"}));
    QCOMPARE(keys, QStringList({"Ctrl+Shift+R", "Ctrl+Shift+H", "Ctrl+Shift+O", "Ctrl+Shift+L",
                                "Ctrl+Shift+W"}));
    for (int i = 0; i < texts.size(); ++i) {
        const qsizetype letter = texts[i].indexOf('&') + 1;
        QCOMPARE(keys[i].right(1), texts[i].mid(letter, 1).toUpper());
    }
    // On X11 and offscreen the screen can be read, so picking is on.
    QVERIFY(action("pickColourFromScreen")->isEnabled());
    QVERIFY(action("pickAndCopyColour")->isEnabled());

    // The layout's own menu bar keeps its two commands and nothing else.
    QCOMPARE(control<QMenuBar>("menuBar")->actions().size(), 2);
}

void TestColourCommands::whereTheMenuOpens_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("opens");

    QTest::newRow("client area background") << "clientArea" << true;
    QTest::newRow("sample") << "Picture1" << true;
    QTest::newRow("copy button") << "cmdPaste" << true;
    QTest::newRow("readout") << "lblRed" << true;
    QTest::newRow("code box") << "lblBkgrdGreen" << true;
    QTest::newRow("caption") << "Label8" << true;
    // The sliders keep the toolkit's own scroll menu; the menu bar has none.
    QTest::newRow("slider") << "hsbRed" << false;
    QTest::newRow("menu bar") << "menuBar" << false;
}

void TestColourCommands::whereTheMenuOpens()
{
    QFETCH(QString, target);
    QFETCH(bool, opens);

    QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
    QWidget *widget = control(target);
    // On the menu bar, right of its two items; elsewhere in the middle of the control.
    const QPoint at = target == "menuBar" ? QPoint(widget->width() - 3, widget->height() / 2)
                                          : widget->rect().center();
    // The slider's own menu runs a loop of its own until it is closed.
    if (!opens) {
        QTimer::singleShot(200, this, [] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
    }
    // The event a right click makes there (the end-to-end test makes real ones).
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &event);
    if (!opens) {
        QVERIFY(!menu()->isVisible());
        QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
        return;
    }
    QTRY_VERIFY(menu()->isVisible());
    verifyMenuOpensAt(widget->mapToGlobal(at));
    closeMenu();
}

// The menu's corner at the point, or as near it as the screen lets it be: moved left, or
// opened upwards, where it would not fit (how large it is depends on the desktop's font).
void TestColourCommands::verifyMenuOpensAt(const QPoint &point) const
{
    const QRect opened = menu()->geometry();
    const QRect screen = menu()->screen()->geometry();
    QVERIFY2(opened.left() == point.x() || opened.right() == screen.right(),
             qPrintable(QString("menu at x %1 for %2").arg(opened.left()).arg(point.x())));
    QVERIFY2(opened.top() == point.y() || opened.bottom() < point.y() ||
                 opened.bottom() == screen.bottom(),
             qPrintable(QString("menu at y %1 for %2").arg(opened.top()).arg(point.y())));
}

void TestColourCommands::menuFromTheKeyboardOpensBesideTheFocus()
{
    QMenu *copyAs = control<QMenu>("copyAsMenu");
    for (const char *focus : {"Picture1", "cmdPaste", "hsbRed", "hsbBlue"}) {
        QWidget *widget = control(focus);
        widget->setFocus();
        setChannels({5, 10, 15});
        QTest::keyClick(widget, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY2(menu()->isVisible(), focus);
        verifyMenuOpensAt(widget->mapToGlobal(widget->rect().center()));
        // Up, Right and Enter choose from it like any menu: the first form, rgb().
        QTest::keyClick(menu(), Qt::Key_Up);
        QTest::keyClick(menu(), Qt::Key_Right);
        QTRY_VERIFY(copyAs->isVisible());
        QTest::keyClick(copyAs, Qt::Key_Return);
        QTRY_VERIFY(!menu()->isVisible());
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("rgb(5, 10, 15)"));
        QGuiApplication::clipboard()->clear();
        // The slider was not moved by the keys on their way.
        QCOMPARE(QApplication::focusWidget(), widget);
        verifyShows({5, 10, 15});
    }
    // The Menu key's own event, as the platform delivers it, opens the same menu, on a
    // slider too.
    for (const char *focus : {"Picture1", "hsbGreen"}) {
        QWidget *widget = control(focus);
        widget->setFocus();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1), QPoint(1, 1));
        QCoreApplication::sendEvent(widget, &event);
        QTRY_VERIFY2(menu()->isVisible(), focus);
        verifyMenuOpensAt(widget->mapToGlobal(widget->rect().center()));
        closeMenu();
    }
}

void TestColourCommands::keysReachTheirCommandsFromEveryControl_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("effect");
    QTest::addColumn<QString>("copied");

    const std::pair<const char *, const char *> copies[] = {
        {"Ctrl+C", "#C80AFF"},
        {"Ctrl+Ins", "#C80AFF"},
        {"Ctrl+Shift+R", "rgb(200, 10, 255)"},
        {"Ctrl+Shift+H", "hsl(286.5, 100%, 52%)"},
        {"Ctrl+Shift+O", "oklch(62.35% 0.3036 315.3)"},
        {"Ctrl+Shift+L", "#c80aff"},
        {"Ctrl+Shift+W", "c80aff"},
    };
    for (const char *focus : {"Picture1", "cmdPaste", "hsbRed", "hsbBlue"}) {
        const QString name = QString::fromLatin1(focus);
        QTest::addRow("Ctrl+V on %s", focus) << name << QKeySequence("Ctrl+V") << "paste"
                                             << "";
        QTest::addRow("Shift+Insert on %s", focus) << name << QKeySequence("Shift+Ins") << "paste"
                                                   << "";
        for (const auto &[keys, copied] : copies) {
            QTest::addRow("%s on %s", keys, focus)
                << name << QKeySequence(QString::fromLatin1(keys)) << "copy" << copied;
        }
        QTest::addRow("Ctrl+K on %s", focus) << name << QKeySequence("Ctrl+K") << "pick"
                                             << "";
    }
}

void TestColourCommands::keysReachTheirCommandsFromEveryControl()
{
    QFETCH(QString, focus);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, effect);
    QFETCH(QString, copied);

    setChannels({200, 10, 255});
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(effect == "paste" ? "#05FF10" : "before");
    QWidget *widget = control(focus);
    widget->setFocus();
    QSignalSpy reads(reader(), &platform::ClipboardReader::finished);
    QTest::keySequence(widget, keys);
    if (effect == "paste") {
        QTRY_COMPARE(reads.count(), 1);
        verifyShows({5, 255, 16});
        QCOMPARE(clipboard->text(), QString("#05FF10"));
    } else if (effect == "copy") {
        QCOMPARE(clipboard->text(), copied);
        verifyShows({200, 10, 255});
    } else {
        QCOMPARE(QWidget::mouseGrabber(), window.get());
        QCOMPARE(QWidget::keyboardGrabber(), window.get());
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QCOMPARE(QWidget::keyboardGrabber(), nullptr);
    }
    // The key did not also act on the control that had the focus.
    QCOMPARE(QApplication::focusWidget(), widget);
    if (effect != "paste")
        verifyShows({200, 10, 255});
}

void TestColourCommands::paste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<std::optional<Channels>>("expected");

    const std::optional<Channels> none;
    // clang-format off
    QTest::newRow("#RRGGBB") << "#C80AFF" << std::optional<Channels>({200, 10, 255});
    QTest::newRow("rrggbb") << "c80aff" << std::optional<Channels>({200, 10, 255});
    QTest::newRow("#RGB") << "#f0a" << std::optional<Channels>({255, 0, 170});
    QTest::newRow("rgb(r, g, b)") << "rgb(5, 10, 15)" << std::optional<Channels>({5, 10, 15});
    QTest::newRow("rgb(r g b), white space around") << "\n rgb(5 10 15)\t\n" << std::optional<Channels>({5, 10, 15});
    QTest::newRow("name") << "rebeccapurple" << std::optional<Channels>({102, 51, 153});
    QTest::newRow("NAME") << "REBECCAPURPLE" << std::optional<Channels>({102, 51, 153});
    QTest::newRow("the colour already shown") << "#010203" << std::optional<Channels>({1, 2, 3});
    QTest::newRow("hello") << "hello" << none;
    QTest::newRow("empty") << "" << none;
    QTest::newRow("#GGGGGG") << "#GGGGGG" << none;
    QTest::newRow("rgb(256, 0, 0): held to 255") << "rgb(256, 0, 0)" << std::optional<Channels>({255, 0, 0});
    QTest::newRow("hsl() as copied") << "hsl(286.5, 100%, 52%)" << std::optional<Channels>({200, 10, 255});
    QTest::newRow("rgba(), alpha left out") << "rgba(1, 2, 3, 0.5)" << std::optional<Channels>({1, 2, 3});
    QTest::newRow("#RRGGBBAA") << "#C80AFF80" << std::optional<Channels>({200, 10, 255});
    QTest::newRow("declaration") << "color: #C80AFF;" << std::optional<Channels>({200, 10, 255});
    QTest::newRow("quoted, no-break spaces") << QString("\u00a0\"#c80aff\"\u00a0") << std::optional<Channels>({200, 10, 255});
    QTest::newRow("oklch() outside sRGB") << "oklch(70% 0.4 30)" << std::optional<Channels>({255, 88, 67});
    QTest::newRow("lab(), far out, white") << "lab(100 0 0)" << std::optional<Channels>({255, 255, 255});
    QTest::newRow("#RRGGBBA, 7 digits") << "#C80AFF8" << none;
    QTest::newRow("color() of another space") << "color(display-p3 1 0 0)" << none;
    QTest::newRow("10 MB") << "#C80AFF" + QString(qsizetype(10) * 1024 * 1024, ' ') << none;
    QTest::newRow("no-break spaces around") << u"\u00A0#C80AFF\u00A0"_qs << std::optional<Channels>({200, 10, 255});
    QTest::newRow("ideographic space, line end") << u"\u3000rgb(5, 10, 15)\n"_qs << std::optional<Channels>({5, 10, 15});
    QTest::newRow("ended by NUL") << QString("#C80AFF") + QChar(0) << std::optional<Channels>({200, 10, 255});
    QTest::newRow("256 characters") << "#C80AFF" + QString(249, QChar(0xA0)) << std::optional<Channels>({200, 10, 255});
    QTest::newRow("257 characters") << "#C80AFF" + QString(250, QChar(0xA0)) << none;
    QTest::newRow("1100 characters") << "#C80AFF" + QString(1093, ' ') << none;
    // clang-format on
}

void TestColourCommands::paste()
{
    QFETCH(QString, clipboard);
    QFETCH(std::optional<Channels>, expected);

    setChannels({1, 2, 3});
    const QStringList before = shown();
    QClipboard *board = QGuiApplication::clipboard();
    board->setText(clipboard);
    QSignalSpy clipboardChanges(board, &QClipboard::dataChanged);
    // Scribbled over, so that only a full refresh puts every readout right again.
    if (expected) {
        for (const QString &name : Readouts)
            control<QLabel>(name)->setText("x");
    }

    pasteAndWait();

    if (expected)
        verifyShows(*expected);
    else
        QCOMPARE(shown(), before);
    // The clipboard is left exactly as it was. Windows tells of the test's own setText
    // later, while the paste is read, so there the text and formats must tell.
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        QCOMPARE(clipboardChanges.count(), 0);
    QCOMPARE(board->text(), clipboard);
    QCOMPARE(board->mimeData()->formats(), QStringList{"text/plain"});
    // No dialog either way.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(uitest::TopLevelCount("main"), 1);
}

void TestColourCommands::pasteNotes_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("note");

    const QString longText = "#C80AFF is the colour " + QString(40, 'x');
    // clang-format off
    QTest::newRow("a colour") << "rgb(200 10 255)" << "Pasted #C80AFF";
    QTest::newRow("the colour already shown") << "#010203" << "Pasted #010203";
    QTest::newRow("alpha 0.5") << "rgba(1, 2, 3, 0.5)" << "Alpha 50 % left out";
    QTest::newRow("alpha of #RRGGBBAA") << "#C80AFF80" << "Alpha 50.2 % left out";
    QTest::newRow("alpha 0") << "hsl(0 0% 0% / 0)" << "Alpha 0 % left out";
    QTest::newRow("alpha nearly 1") << "rgb(0 0 0 / 0.9999)" << "Alpha 99.99 % left out";
    QTest::newRow("outside sRGB") << "oklch(70% 0.4 30)" << "Outside sRGB: mapped to #FF5843";
    QTest::newRow("outside, with alpha") << "color(srgb 1.2 0.5 -0.1 / 25%)" << "Outside sRGB: mapped to #FF9F6B; Alpha 25 % left out";
    QTest::newRow("hello") << "hello" << "Not a color: hello";
    QTest::newRow("on one line") << " two\nlines\t" << "Not a color: two lines";
    QTest::newRow("long: cut") << longText << "Not a color: #C80AFF is the colour xxxxxxxxx\u2026";
    QTest::newRow("empty") << "" << "Not a color: the clipboard holds no text";
    QTest::newRow("too long") << QString(300, 'a') << "Not a color: a text of more than 256 characters";
    // clang-format on
}

void TestColourCommands::pasteNotes()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, note);

    setChannels({1, 2, 3});
    QWidget *focus = control("hsbRed");
    focus->setFocus();
    QGuiApplication::clipboard()->setText(clipboard);
    QSignalSpy reads(reader(), &platform::ClipboardReader::finished);
    QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(reads.count(), 1);
    QCOMPARE(platform::shownNote(window.get()), note);
    // A note takes nothing from the window: the focus stays, no dialog opens.
    QCOMPARE(QApplication::focusWidget(), focus);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(window->isActiveWindow());
}

void TestColourCommands::pasteAnImageChangesNothing()
{
    setChannels({1, 2, 3});
    const QStringList before = shown();
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(QColor(200, 10, 255));
    QGuiApplication::clipboard()->setImage(image);
    pasteAndWait();
    QCOMPARE(shown(), before);
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasImage());
}

void TestColourCommands::pasteBeforeAnyMovementShowsEverything()
{
    // Black, where the sliders already stand: no slider moves, yet the refresh runs.
    QGuiApplication::clipboard()->setText("#000000");
    pasteAndWait();
    verifyShows({0, 0, 0});
}

// The window goes on with its work meanwhile: the text comes later, and then the colour.
void TestColourCommands::pasteIsReadAfterTheCommand()
{
    setChannels({1, 2, 3});
    const QStringList before = shown();
    QGuiApplication::clipboard()->setText("#C80AFF");
    QSignalSpy reads(reader(), &platform::ClipboardReader::finished);
    action("pasteColourCode")->trigger();
    QVERIFY(reader()->isReading());
    QCOMPARE(reads.count(), 0);
    QCOMPARE(shown(), before);
    QTRY_COMPARE(reads.count(), 1);
    const auto read = reads.at(0).at(0).value<platform::ClipboardRead>();
    QCOMPARE(read.outcome, platform::ClipboardRead::Outcome::Text);
    QCOMPARE(read.text, QString("#C80AFF"));
    QVERIFY(!reader()->isReading());
    verifyShows({200, 10, 255});
}

// A second paste does not wait behind the first: the first is dropped, and the one answer
// is the clipboard as the second found it.
void TestColourCommands::pasteAgainReplacesThePasteUnderWay()
{
    setChannels({1, 2, 3});
    QClipboard *clipboard = QGuiApplication::clipboard();
    QSignalSpy reads(reader(), &platform::ClipboardReader::finished);
    clipboard->setText("#C80AFF");
    QTest::keyClick(window.get(), Qt::Key_V, Qt::ControlModifier);
    clipboard->setText("#05FF10");
    QTest::keyClick(window.get(), Qt::Key_Insert, Qt::ShiftModifier);
    QTRY_COMPARE(reads.count(), 1);
    verifyShows({5, 255, 16});
    // Time for a dropped read's answer to come, had it not been dropped.
    QTest::qWait(50);
    QCOMPARE(reads.count(), 1);
}

void TestColourCommands::copyForms_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Channels>("channels");
    QTest::addColumn<QString>("text");

    // clang-format off
    QTest::newRow("HTML") << "copyHtmlColourCode" << Channels{200, 10, 255} << "#C80AFF";
    QTest::newRow("rgb()") << "copyAsRgb" << Channels{200, 10, 255} << "rgb(200, 10, 255)";
    QTest::newRow("hsl()") << "copyAsHsl" << Channels{200, 10, 255} << "hsl(286.5, 100%, 52%)";
    QTest::newRow("oklch()") << "copyAsOklch" << Channels{200, 10, 255} << "oklch(62.35% 0.3036 315.3)";
    QTest::newRow("lower-case hex") << "copyAsLowerCaseHex" << Channels{200, 10, 255} << "#c80aff";
    QTest::newRow("hex without #") << "copyAsHexWithoutHash" << Channels{200, 10, 255} << "c80aff";
    QTest::newRow("oklch(), black") << "copyAsOklch" << Channels{0, 0, 0} << "oklch(0% 0 0)";
    QTest::newRow("hex without #, 5 255 16") << "copyAsHexWithoutHash" << Channels{5, 255, 16} << "05ff10";
    QTest::newRow("HTML, black") << "copyHtmlColourCode" << Channels{0, 0, 0} << "#000000";
    QTest::newRow("rgb(), black") << "copyAsRgb" << Channels{0, 0, 0} << "rgb(0, 0, 0)";
    QTest::newRow("hsl(), black") << "copyAsHsl" << Channels{0, 0, 0} << "hsl(0, 0%, 0%)";
    QTest::newRow("rgb(), 5 255 16") << "copyAsRgb" << Channels{5, 255, 16} << "rgb(5, 255, 16)";
    QTest::newRow("hsl(), rebeccapurple") << "copyAsHsl" << Channels{102, 51, 153} << "hsl(270, 50%, 40%)";
    // clang-format on
}

void TestColourCommands::copyForms()
{
    QFETCH(QString, command);
    QFETCH(Channels, channels);
    QFETCH(QString, text);

    setChannels(channels);
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText("something else");
    action(command)->trigger();
    QCOMPARE(clipboard->text(), text);
    QCOMPARE(clipboard->mimeData()->formats(), QStringList{"text/plain"});
    // Said in a note that goes by itself and leaves the focus where it was.
    QCOMPARE(platform::shownNote(window.get()), "Copied " + text);
    QCOMPARE(QApplication::focusWidget()->window(), window.get());

    // The HTML form is exactly what the button copies.
    if (command == "copyHtmlColourCode") {
        clipboard->setText("something else");
        QTest::mouseClick(control("cmdPaste"), Qt::LeftButton);
        QCOMPARE(clipboard->text(), text);
    }
}

void TestColourCommands::copyFormsBeforeAnyMovementLeaveTheClipboardAlone()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText("what the user copied");
    QSignalSpy clipboardChanges(clipboard, &QClipboard::dataChanged);
    for (const char *command : {"copyHtmlColourCode", "copyAsRgb", "copyAsHsl", "copyAsOklch",
                                "copyAsLowerCaseHex", "copyAsHexWithoutHash"})
        action(command)->trigger();
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QString("what the user copied"));
    QCOMPARE(clipboardChanges.count(), 0);
    QCOMPARE(platform::shownNote(window.get()), QString());
    // Greyed out until there is a colour, and the tooltip says why.
    for (const char *command : {"copyHtmlColourCode", "copyAsRgb", "copyAsHsl", "copyAsOklch",
                                "copyAsLowerCaseHex", "copyAsHexWithoutHash"}) {
        QVERIFY2(!action(command)->isEnabled(), command);
        QVERIFY2(!action(command)->toolTip().isEmpty(), command);
    }
    slider("hsbGreen")->setValue(1);
    for (const char *command : {"copyHtmlColourCode", "copyAsRgb", "copyAsHsl", "copyAsOklch",
                                "copyAsLowerCaseHex", "copyAsHexWithoutHash"})
        QVERIFY2(action(command)->isEnabled(), command);
}

void TestColourCommands::copyButtonShowsNoNote()
{
    setChannels({200, 10, 255});
    QTest::mouseClick(control("cmdPaste"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("#C80AFF"));
    QCOMPARE(platform::shownNote(window.get()), QString());
}

void TestColourCommands::clickToPick(const QPoint &onWindow)
{
    uitest::ClickToPick(window.get(), onWindow);
}

void TestColourCommands::pickTakesTheColourUnderTheClick()
{
    setChannels({1, 2, 3});
    QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(QWidget::mouseGrabber(), window.get());
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);

    // The "Red" caption stands on the window's teal; the click lands on it, not on a control.
    QWidget *caption = control("Label2");
    const QPoint on = caption->mapTo(window.get(), QPoint(caption->width() - 2, 2));
    clickToPick(on);
    verifyShows({0, 128, 128});
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    // From the menu too, and on the sample: the colour it shows, the sliders unmoved by the click.
    setChannels({200, 10, 255});
    QWidget *sample = control("Picture1");
    const QPoint sampleCentre = sample->mapToGlobal(sample->rect().center());
    // The pick reads the screen, so the screen must show the new colour first.
    QTRY_COMPARE(platform::screenPixel(sampleCentre).value_or(0), core::ColourValue(0xFF0AC8));
    QSignalSpy redChanges(slider("hsbRed"), &HorizontalSlider::changed);
    action("pickColourFromScreen")->trigger();
    clickToPick(sample->mapTo(window.get(), sample->rect().center()));
    verifyShows({200, 10, 255});
    QCOMPARE(redChanges.count(), 0);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

void TestColourCommands::pickAndCopyCopiesAsTheButtonDoes()
{
    setChannels({1, 2, 3});
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText("before");
    QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QWidget::mouseGrabber(), window.get());
    QWidget *caption = control("Label2");
    clickToPick(caption->mapTo(window.get(), QPoint(caption->width() - 2, 2)));
    verifyShows({0, 128, 128});
    QCOMPARE(clipboard->text(), QString("#008080"));
    QCOMPARE(platform::shownNote(window.get()), QString("Copied #008080"));
    clipboard->setText("before");
    QTest::mouseClick(control("cmdPaste"), Qt::LeftButton);
    QCOMPARE(clipboard->text(), QString("#008080"));

    // A plain pick after it copies nothing.
    clipboard->setText("kept");
    QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
    QWidget *sample = control("Picture1");
    clickToPick(sample->mapTo(window.get(), sample->rect().center()));
    QCOMPARE(clipboard->text(), QString("kept"));
}

void TestColourCommands::keysTakeThePixelUnderThePointer_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("takes");
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
}

// A whole pick without the mouse: the pointer rests on the teal behind the "Red" caption.
void TestColourCommands::keysTakeThePixelUnderThePointer()
{
    QFETCH(int, key);
    QFETCH(bool, takes);

    setChannels({200, 10, 255});
    QWidget *caption = control("Label2");
    QCursor::setPos(caption->mapToGlobal(QPoint(caption->width() - 2, 2)));
    QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(QWidget::keyboardGrabber(), window.get());
    QTest::keyClick(window.get(), Qt::Key(key));
    verifyShows(takes ? Channels{0, 128, 128} : Channels{200, 10, 255});
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QCOMPARE(QWidget::keyboardGrabber(), nullptr);
}

void TestColourCommands::arrowsMoveThePointerByDevicePixels_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPoint>("moved");
    QTest::newRow("Left") << int(Qt::Key_Left) << false << QPoint(-1, 0);
    QTest::newRow("Right") << int(Qt::Key_Right) << false << QPoint(1, 0);
    QTest::newRow("Up") << int(Qt::Key_Up) << false << QPoint(0, -1);
    QTest::newRow("Down") << int(Qt::Key_Down) << false << QPoint(0, 1);
    QTest::newRow("Shift+Left") << int(Qt::Key_Left) << true << QPoint(-10, 0);
    QTest::newRow("Shift+Down") << int(Qt::Key_Down) << true << QPoint(0, 10);
}

void TestColourCommands::arrowsMoveThePointerByDevicePixels()
{
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(QPoint, moved);

    const QPoint from = window->mapToGlobal(QPoint(40, 40));
    QCursor::setPos(from);
    QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(QCursor::pos(), from + moved);
    // Still picking: the arrows move, they do not take.
    QCOMPARE(QWidget::keyboardGrabber(), window.get());
    QTest::keyClick(window.get(), Qt::Key_Escape);
}

void TestColourCommands::loupeShowsThePixelBesideThePointer_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("on the caption") << "caption";
    QTest::newRow("in the screen's bottom right corner") << "corner";
}

void TestColourCommands::loupeShowsThePixelBesideThePointer()
{
    QFETCH(QString, where);

    QWidget *caption = control("Label2");
    const QRect screen = window->screen()->geometry();
    const QPoint at = where == "caption" ? caption->mapToGlobal(QPoint(caption->width() - 2, 2))
                                         : screen.bottomRight();
    QCursor::setPos(at);
    // The offscreen platform's pointer events come later; none may still be on its way.
    QCoreApplication::processEvents();
    QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
    QWidget *loupe = uitest::TopLevel("loupe");
    QVERIFY(loupe);
    QTRY_VERIFY(loupe->isVisible());
    // The offscreen platform's screen holds no colours beyond the windows on it.
    if (where == "caption")
        QCOMPARE(loupe->windowTitle(), QString("#008080"));
    // Beside the pointer, never over it, and on the screen: flipped in the corner.
    QVERIFY(!loupe->geometry().contains(at));
    QVERIFY2(screen.contains(loupe->geometry()),
             qPrintable(QString("loupe at %1,%2").arg(loupe->x()).arg(loupe->y())));
    QCOMPARE(loupe->testAttribute(Qt::WA_ShowWithoutActivating), true);
    QCOMPARE(QApplication::focusWidget()->window(), window.get());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(!loupe->isVisible());
}

void TestColourCommands::pickGivenUpChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("right click") << "right click";
}

void TestColourCommands::pickGivenUpChangesNothing()
{
    QFETCH(QString, how);

    setChannels({200, 10, 255});
    QGuiApplication::clipboard()->setText("kept");
    const QStringList before = shown();
    QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(QWidget::mouseGrabber(), window.get());
    QWidget *caption = control("Label2");
    const QPoint on = caption->mapTo(window.get(), QPoint(caption->width() - 2, 2));
    if (how == "Escape")
        QTest::keyClick(window.get(), Qt::Key_Escape);
    else
        QTest::mouseClick(window.get(), Qt::RightButton, Qt::NoModifier, on);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QCOMPARE(QWidget::keyboardGrabber(), nullptr);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(!menu()->isVisible());

    // Over: a click is an ordinary click again and picks nothing.
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, on);
    QCOMPARE(shown(), before);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("kept"));
}

void TestColourCommands::whilePickingNoOtherCommandRuns()
{
    setChannels({200, 10, 255});
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText("#05FF10");
    const QStringList before = shown();
    QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
    QSignalSpy about(control<QAction>("mnuAbout"), &QAction::triggered);
    QTest::keyClick(window.get(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_P, Qt::AltModifier);
    QTest::keyClick(window.get(), Qt::Key_A, Qt::AltModifier);
    QTest::keyClick(window.get(), Qt::Key_End);
    QVERIFY(!reader()->isReading());
    QCOMPARE(shown(), before);
    QCOMPARE(clipboard->text(), QString("#05FF10"));
    QCOMPARE(about.count(), 0);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

QStringList TestColourCommands::recentCodes() const
{
    QStringList codes;
    for (QAction *entry : control<QMenu>("recentColours")->actions())
        codes << entry->text();
    return codes;
}

void TestColourCommands::paste(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    pasteAndWait();
}

void TestColourCommands::recentColoursStartEmptyAndSayWhy()
{
    QAction *submenu = action("recentColoursMenu");
    QCOMPARE(submenu->menu(), control<QMenu>("recentColours"));
    QVERIFY(!submenu->isEnabled());
    QCOMPARE(submenu->toolTip(), QString("No color copied, picked or pasted yet"));
    QCOMPARE(recentCodes(), QStringList());
    // Moving the sliders is not using a colour; nor is what did not happen.
    setChannels({200, 10, 255});
    paste("hello");
    QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(!submenu->isEnabled());
    QCOMPARE(recentCodes(), QStringList());
}

void TestColourCommands::recentColoursRecord_data()
{
    QTest::addColumn<QString>("how");
    for (const char *how :
         {"button", "Alt+P", "Ctrl+C", "Ctrl+Insert", "Copy as rgb()", "Copy as hsl()", "Ctrl+V",
          "pick", "pick in the contrast window", "paste in the contrast window"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

void TestColourCommands::recentColoursRecord()
{
    QFETCH(QString, how);

    setChannels({1, 2, 3});
    paste("#0A0B0C");
    setChannels({200, 10, 255});
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText("#05FF10");
    // The "Red" caption stands on the window's teal.
    QWidget *caption = control("Label2");
    const QPoint teal = caption->mapTo(window.get(), QPoint(caption->width() - 2, 2));
    QString expected = "#C80AFF";
    if (how == "button") {
        QTest::mouseClick(control("cmdPaste"), Qt::LeftButton);
    } else if (how == "Alt+P") {
        QTest::keyClick(window.get(), Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE(clipboard->text(), expected);
    } else if (how == "Ctrl+C") {
        QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
    } else if (how == "Ctrl+Insert") {
        QTest::keyClick(window.get(), Qt::Key_Insert, Qt::ControlModifier);
    } else if (how == "Copy as rgb()") {
        action("copyAsRgb")->trigger();
    } else if (how == "Copy as hsl()") {
        action("copyAsHsl")->trigger();
    } else if (how == "Ctrl+V") {
        QSignalSpy reads(reader(), &platform::ClipboardReader::finished);
        QTest::keyClick(window.get(), Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(reads.count(), 1);
        expected = "#05FF10";
    } else if (how == "pick") {
        QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
        clickToPick(teal);
        expected = "#008080";
    } else {
        action("checkContrast")->trigger();
        QWidget *contrast = uitest::TopLevel("frmContrast");
        QVERIFY(contrast && QTest::qWaitForWindowExposed(contrast));
        if (how.startsWith("paste")) {
            QSignalSpy reads(contrast->findChild<platform::ClipboardReader *>(),
                             &platform::ClipboardReader::finished);
            QTest::mouseClick(uitest::Control(contrast, "cmdPaste"), Qt::LeftButton);
            QTRY_COMPARE(reads.count(), 1);
            expected = "#05FF10";
        } else {
            // Its own swatch of the second colour, white until one is taken.
            QWidget *swatch = uitest::Control(contrast, "picSecond");
            const QPoint centre = swatch->rect().center();
            QTRY_COMPARE(platform::screenPixel(swatch->mapToGlobal(centre)).value_or(0),
                         core::ColourValue(0xFFFFFF));
            QTest::mouseClick(uitest::Control(contrast, "cmdPick"), Qt::LeftButton);
            uitest::ClickToPick(contrast, swatch->mapTo(contrast, centre));
            expected = "#FFFFFF";
        }
    }
    QCOMPARE(recentCodes(), QStringList({expected, "#0A0B0C"}));
    QVERIFY(action("recentColoursMenu")->isEnabled());
    // Each entry's swatch shows its colour inside a frame.
    const QImage swatch =
        control<QMenu>("recentColours")->actions().first()->icon().pixmap(16, 16).toImage();
    QCOMPARE(swatch.pixelColor(8, 8), QColor(expected));
    QVERIFY(swatch.pixelColor(0, 0) != swatch.pixelColor(8, 8) || expected == "#000000");
}

void TestColourCommands::recentColoursNewestFirstOnceEachTwelveAtMost()
{
    QStringList pasted;
    for (int index = 1; index <= 13; ++index) {
        const QString code = QString("#%1%1%1").arg(index * 16 + 1, 2, 16, QChar('0')).toUpper();
        paste(code);
        pasted.prepend(code);
    }
    QCOMPARE(recentCodes(), pasted.mid(0, 12));
    // A colour used again moves to the top, and nothing else falls off.
    paste(pasted.at(5));
    pasted.move(5, 0);
    QCOMPARE(recentCodes(), pasted.mid(0, 12));
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(recentCodes(), pasted.mid(0, 12));
    // Each entry's name says which it is, for tests and screen readers alike.
    QCOMPARE(control<QMenu>("recentColours")->actions().last()->objectName(),
             QString("recentColour12"));
}

void TestColourCommands::choosingARecentColourShowsWhatAPasteShows()
{
    setChannels({1, 2, 3});
    paste("#C80AFF");
    paste("rgb(5, 10, 15)");
    setChannels({1, 2, 3});
    const QStringList before = shown();
    // Scribbled over, so that only a full refresh puts every readout right again.
    for (const QString &name : Readouts)
        control<QLabel>(name)->setText("x");
    QSignalSpy clipboardChanges(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    control<QMenu>("recentColours")->actions().at(1)->trigger();
    verifyShows({200, 10, 255});
    const QStringList chosen = shown();
    QCOMPARE(clipboardChanges.count(), 0);
    // Exactly what pasting the same colour shows; the list keeps its order.
    setChannels({1, 2, 3});
    QCOMPARE(shown(), before);
    paste("#C80AFF");
    QCOMPARE(shown(), chosen);
    QCOMPARE(recentCodes(), QStringList({"#C80AFF", "#050A0F"}));
    control<QMenu>("recentColours")->actions().at(1)->trigger();
    QCOMPARE(recentCodes(), QStringList({"#C80AFF", "#050A0F"}));
    verifyShows({5, 10, 15});
}

void TestColourCommands::recentColoursFromTheKeyboard()
{
    paste("#C80AFF");
    paste("#05FF10");
    paste("#336699");
    QWidget *sample = control("Picture1");
    sample->setFocus();
    QTest::keyClick(sample, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(menu()->isVisible());
    // Its access key opens the submenu; Down twice and Enter choose the third colour.
    QTest::keyClick(menu(), Qt::Key_E);
    QMenu *recent = control<QMenu>("recentColours");
    QTRY_VERIFY(recent->isVisible());
    QTest::keyClick(recent, Qt::Key_Down);
    QTest::keyClick(recent, Qt::Key_Down);
    QTest::keyClick(recent, Qt::Key_Return);
    QTRY_VERIFY(!menu()->isVisible());
    verifyShows({200, 10, 255});
    QCOMPARE(QApplication::focusWidget(), sample);
}

QTEST_MAIN(TestColourCommands)
#include "test_colourcommands.moc"
