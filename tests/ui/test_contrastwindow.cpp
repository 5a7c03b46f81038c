// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "platform/clipboardreader.h"
#include "platform/controls.h"
#include "platform/note.h"
#include "platform/screencolour.h"
#include "platform/twips.h"
#include "ui/main/mainwindow.h"
#include "uitest.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using platform::HorizontalSlider;

namespace {

const QStringList PairNames = {"OnWhite", "OnBlack", "OnSecond"};
const QStringList FigureNames = {"Ratio", "AaNormal", "AaLarge", "AaaNormal", "AaaLarge", "Lc"};

} // namespace

// The contrast window: its figures for each pair, the second colour, and how it follows
// the main window.
class TestContrastWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensCentredOnceFromTheMenuAndItsKey();
    void closeHidesItWhereItWas();
    void frameCloseDiscardsAndTheNextOneCentresAnew();
    void layoutFitsInTwips();
    void figures_data();
    void figures();
    void followsTheSlidersLive();
    void nothingBeforeTheFirstMovement();
    void secondColourByPasteKeys_data();
    void secondColourByPasteKeys();
    void notAColourLeavesTheSecondAndSaysSo_data();
    void notAColourLeavesTheSecondAndSaysSo();
    void secondColourByPick();
    void swapExchangesTheTwoColours();
    void keyboardOnly();
    void screenReadersHearEachFigureWithItsPair();
    void readableOnDarkPalettesWhileSamplesKeepTheirPair();

private:
    QWidget *open();
    QWidget *contrast() const { return uitest::TopLevel("frmContrast"); }
    QString figure(const QString &pair, const QString &name) const;
    QStringList row(const QString &pair) const;
    void setChannels(int red, int green, int blue);
    void pressPasteAndWait();
    void pasteSecond(const QString &text);
    QPoint centredPosition(QWidget *form) const;

    std::unique_ptr<MainWindow> window;
};

void TestContrastWindow::init()
{
    QVERIFY(uitest::ShowMainWindow(window));
    QApplication::setActiveWindow(window.get());
    QTRY_VERIFY(window->isActiveWindow());
    QGuiApplication::clipboard()->clear();
}

void TestContrastWindow::cleanup()
{
    window.reset();
    QCOMPARE(uitest::TopLevelCount("frmContrast"), 0);
}

QWidget *TestContrastWindow::open()
{
    uitest::Control<QAction>(window.get(), "checkContrast")->trigger();
    QWidget *form = contrast();
    if (form && !QTest::qWaitForWindowExposed(form))
        return nullptr;
    return form;
}

QString TestContrastWindow::figure(const QString &pair, const QString &name) const
{
    return uitest::Control<QLabel>(contrast(), "lbl" + pair + name)->text();
}

QStringList TestContrastWindow::row(const QString &pair) const
{
    QStringList texts;
    for (const QString &name : FigureNames)
        texts << figure(pair, name);
    return texts;
}

void TestContrastWindow::setChannels(int red, int green, int blue)
{
    for (const char *name : {"hsbRed", "hsbGreen", "hsbBlue"}) {
        auto *slider = uitest::Control<HorizontalSlider>(window.get(), name);
        slider->setValue(slider->value() == 128 ? 129 : 128);
    }
    uitest::Control<HorizontalSlider>(window.get(), "hsbRed")->setValue(red);
    uitest::Control<HorizontalSlider>(window.get(), "hsbGreen")->setValue(green);
    uitest::Control<HorizontalSlider>(window.get(), "hsbBlue")->setValue(blue);
}

void TestContrastWindow::pasteSecond(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    pressPasteAndWait();
}

// The clipboard is read without waiting for its owner: the answer comes a moment later.
void TestContrastWindow::pressPasteAndWait()
{
    QSignalSpy reads(contrast()->findChild<platform::ClipboardReader *>(),
                     &platform::ClipboardReader::finished);
    QTest::mouseClick(uitest::Control(contrast(), "cmdPaste"), Qt::LeftButton);
    QTRY_COMPARE(reads.count(), 1);
}

QPoint TestContrastWindow::centredPosition(QWidget *form) const
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return {qRound((screen.width() - form->width()) / 2.0),
            qRound((screen.height() - form->height()) / 2.0)};
}

void TestContrastWindow::opensCentredOnceFromTheMenuAndItsKey()
{
    QCOMPARE(uitest::Control<QAction>(window.get(), "checkContrast")->text(),
             QString::fromUtf8("Check Con&trast\u2026"));
    QWidget *form = open();
    QVERIFY(form && form->isVisible());
    QCOMPARE(form->windowTitle(), QString("Check Contrast"));
    QCOMPARE(form->pos(), centredPosition(form));
    QVERIFY(!form->isModal());
    QCOMPARE(form->parentWidget(), nullptr);

    // Ctrl+T from the main window brings the same one forward.
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(uitest::TopLevelCount("frmContrast"), 1);
    QCOMPARE(contrast(), form);
    QTRY_VERIFY(form->isActiveWindow());

    // The main window stays usable beside it.
    QTest::keyClick(uitest::Control(window.get(), "hsbRed"), Qt::Key_End);
    QCOMPARE(uitest::Control<QLabel>(window.get(), "lblBkgrdRed")->text(), QString("#FF"));
}

void TestContrastWindow::closeHidesItWhereItWas()
{
    QWidget *form = open();
    setChannels(10, 20, 30);
    pasteSecond("#336699");
    const QPoint moved = form->pos() + QPoint(-37, 23);
    form->move(moved);
    QTest::mouseClick(uitest::Control(form, "cmdClose"), Qt::LeftButton);
    QVERIFY(!form->isVisible());

    setChannels(200, 10, 255);
    QCOMPARE(open(), form);
    QCOMPARE(form->pos(), moved);
    // It kept its second colour and caught up with the sliders while hidden.
    QCOMPARE(uitest::Control<QLabel>(form, "lblSecondCode")->text(), QString("#336699"));
    QCOMPARE(uitest::Control<QLabel>(form, "lblCurrentCode")->text(), QString("#C80AFF"));
}

void TestContrastWindow::frameCloseDiscardsAndTheNextOneCentresAnew()
{
    QPointer<QWidget> form = open();
    form->move(form->pos() + QPoint(50, 50));
    QVERIFY(form->close());
    QTRY_VERIFY(form.isNull());
    QVERIFY(window->isVisible());
    setChannels(1, 2, 3);

    QWidget *fresh = open();
    QVERIFY(fresh && fresh->isVisible());
    QCOMPARE(fresh->pos(), centredPosition(fresh));
    QCOMPARE(uitest::Control<QLabel>(fresh, "lblCurrentCode")->text(), QString("#010203"));
}

// Every place a whole number of twips pixels, inside the window, no two controls over each
// other, and every text within its box at the font it is drawn in.
void TestContrastWindow::layoutFitsInTwips()
{
    QWidget *form = open();
    setChannels(200, 10, 255);
    pasteSecond("#336699");
    const QRect client = form->rect();
    const QList<QWidget *> controls = form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    QVERIFY(controls.size() > 40);
    for (QWidget *control : controls) {
        if (control->objectName() == "note")
            continue;
        const QString name = control->objectName();
        QVERIFY2(client.contains(control->geometry()), qPrintable(name));
        for (QWidget *other : controls) {
            if (other != control && other->objectName() != "note") {
                QVERIFY2(!control->geometry().intersects(other->geometry()),
                         qPrintable(name + " overlaps " + other->objectName()));
            }
        }
        if (auto *label = qobject_cast<QLabel *>(control)) {
            const QRect needed = label->fontMetrics().boundingRect(
                label->contentsRect().adjusted(label->indent(), 0, 0, 0), Qt::TextWordWrap,
                label->text());
            QVERIFY2(needed.width() <= label->contentsRect().width() &&
                         needed.height() <= label->contentsRect().height(),
                     qPrintable(QString("%1: \"%2\" needs %3x%4")
                                    .arg(name, label->text())
                                    .arg(needed.width())
                                    .arg(needed.height())));
        }
    }
    QCOMPARE(uitest::PlaceInTwips(form).size(), QSize(8280, 4680));
}

void TestContrastWindow::figures_data()
{
    QTest::addColumn<QColor>("current");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QStringList>("onWhite");
    QTest::addColumn<QStringList>("onBlack");
    QTest::addColumn<QStringList>("onSecond");

    // Ratio; AA normal, AA large, AAA normal, AAA large; APCA Lc (figures of Color.js).
    // clang-format off
    QTest::newRow("767676, the lightest grey for AA on white") << QColor("#767676") << "#FFFFFF"
        << QStringList{"4.54:1", "Pass", "Pass", "Fail", "Pass", "71.6"}
        << QStringList{"4.62:1", "Pass", "Pass", "Fail", "Pass", "-30.1"}
        << QStringList{"4.54:1", "Pass", "Pass", "Fail", "Pass", "71.6"};
    QTest::newRow("C80AFF against 336699") << QColor("#C80AFF") << "#336699"
        << QStringList{"4.24:1", "Fail", "Pass", "Fail", "Fail", "66.9"}
        << QStringList{"4.94:1", "Pass", "Pass", "Fail", "Pass", "-34.8"}
        << QStringList{"1.41:1", "Fail", "Fail", "Fail", "Fail", "-11.8"};
    // 2.998 on black: shown cut to 2.99, and large text fails, as its figure says.
    QTest::newRow("595959 against black") << QColor("#595959") << "black"
        << QStringList{"7.00:1", "Pass", "Pass", "Pass", "Pass", "84.3"}
        << QStringList{"2.99:1", "Fail", "Fail", "Fail", "Fail", "-17.7"}
        << QStringList{"2.99:1", "Fail", "Fail", "Fail", "Fail", "-17.7"};
    QTest::newRow("yellow against blue") << QColor("#FFFF00") << "rgb(0, 0, 255)"
        << QStringList{"1.07:1", "Fail", "Fail", "Fail", "Fail", "0.0"}
        << QStringList{"19.55:1", "Pass", "Pass", "Pass", "Pass", "-102.7"}
        << QStringList{"8.00:1", "Pass", "Pass", "Pass", "Pass", "-85.5"};
    // clang-format on
}

void TestContrastWindow::figures()
{
    QFETCH(QColor, current);
    QFETCH(QString, second);
    QFETCH(QStringList, onWhite);
    QFETCH(QStringList, onBlack);
    QFETCH(QStringList, onSecond);

    QWidget *form = open();
    setChannels(current.red(), current.green(), current.blue());
    pasteSecond(second);
    QCOMPARE(row("OnWhite"), onWhite);
    QCOMPARE(row("OnBlack"), onBlack);
    QCOMPARE(row("OnSecond"), onSecond);

    // Each sample drawn in exactly its pair, text in the current colour.
    const QColor secondColour =
        uitest::Control(form, "picSecond")->palette().color(QPalette::Window);
    const QColor backgrounds[] = {Qt::white, Qt::black, secondColour};
    for (int pair = 0; pair < 3; ++pair) {
        for (const char *sample : {"Text", "Large"}) {
            const QPalette drawn =
                uitest::Control<QLabel>(form, "lbl" + PairNames[pair] + sample)->palette();
            QCOMPARE(drawn.color(QPalette::WindowText), current);
            QCOMPARE(drawn.color(QPalette::Window), backgrounds[pair]);
        }
    }
    QCOMPARE(uitest::Control<QLabel>(form, "lblOnSecondText")->text(),
             "Text on " + secondColour.name().toUpper());
    QCOMPARE(uitest::Control<QLabel>(form, "lblCurrentCode")->text(), current.name().toUpper());
}

void TestContrastWindow::followsTheSlidersLive()
{
    QWidget *form = open();
    setChannels(0, 0, 0);
    QCOMPARE(figure("OnWhite", "Ratio"), QString("21.00:1"));
    // While the thumb is dragged, before the slider's value changes.
    auto *red = uitest::Control<HorizontalSlider>(window.get(), "hsbRed");
    auto *green = uitest::Control<HorizontalSlider>(window.get(), "hsbGreen");
    auto *blue = uitest::Control<HorizontalSlider>(window.get(), "hsbBlue");
    blue->setSliderDown(true);
    green->setValue(255);
    red->setValue(255);
    blue->setSliderPosition(255);
    QCOMPARE(blue->value(), 0);
    QCOMPARE(figure("OnWhite", "Ratio"), QString("1.00:1"));
    QCOMPARE(figure("OnBlack", "Ratio"), QString("21.00:1"));
    QCOMPARE(uitest::Control<QLabel>(form, "lblCurrentCode")->text(), QString("#FFFFFF"));
    blue->setSliderDown(false);
    // And from the keyboard on a slider.
    QTest::keyClick(green, Qt::Key_Home);
    QCOMPARE(uitest::Control<QLabel>(form, "lblCurrentCode")->text(), QString("#FF00FF"));
    QCOMPARE(figure("OnWhite", "Ratio"), QString("3.13:1")); // 3.136, cut
}

void TestContrastWindow::nothingBeforeTheFirstMovement()
{
    QWidget *form = open();
    for (const QString &pair : PairNames) {
        QCOMPARE(row(pair), QStringList(FigureNames.size(), QString()));
        QCOMPARE(uitest::Control<QLabel>(form, "lbl" + pair + "Text")->text(), QString());
    }
    QCOMPARE(uitest::Control<QLabel>(form, "lblCurrentCode")->text(), QString());
    QCOMPARE(uitest::Control<QLabel>(form, "lblSecondCode")->text(), QString("#FFFFFF"));
    // Nothing to give the main window in exchange yet.
    QVERIFY(!uitest::Control(form, "cmdSwap")->isEnabled());
    setChannels(0, 0, 0);
    QVERIFY(uitest::Control(form, "cmdSwap")->isEnabled());
    QCOMPARE(figure("OnWhite", "Ratio"), QString("21.00:1"));
}

void TestContrastWindow::secondColourByPasteKeys_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("Ctrl+V") << QKeySequence("Ctrl+V");
    QTest::newRow("Shift+Insert") << QKeySequence("Shift+Ins");
    QTest::newRow("Alt+P") << QKeySequence("Alt+P");
}

void TestContrastWindow::secondColourByPasteKeys()
{
    QFETCH(QKeySequence, keys);
    QWidget *form = open();
    setChannels(200, 10, 255);
    QApplication::setActiveWindow(form);
    QTRY_VERIFY(form->isActiveWindow());
    QGuiApplication::clipboard()->setText("rebeccapurple");
    QTest::keySequence(QApplication::focusWidget(), keys);
    // An access key presses its button a moment later, as a click would look.
    QTRY_COMPARE(uitest::Control<QLabel>(form, "lblSecondCode")->text(), QString("#663399"));
    QCOMPARE(uitest::Control(form, "picSecond")->palette().color(QPalette::Window),
             QColor(102, 51, 153));
    QCOMPARE(uitest::Control<QLabel>(form, "lblOnSecondText")->text(), QString("Text on #663399"));
    // The main window is not touched; the clipboard is left as it was.
    QCOMPARE(uitest::Control<QLabel>(window.get(), "lblBkgrdRed")->text(), QString("#C8"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("rebeccapurple"));
}

void TestContrastWindow::notAColourLeavesTheSecondAndSaysSo_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("hello") << "hello";
    QTest::newRow("empty") << "";
    // Out of range is held to the range, as CSS does; a mix of numbers and percentages
    // in the comma syntax is no colour.
    QTest::newRow("rgb(50%, 0, 0)") << "rgb(50%, 0, 0)";
    QTest::newRow("10 MB") << "#C80AFF" + QString(qsizetype(10) * 1024 * 1024, ' ');
    QTest::newRow("an image") << "";
}

void TestContrastWindow::notAColourLeavesTheSecondAndSaysSo()
{
    QFETCH(QString, clipboard);
    QWidget *form = open();
    setChannels(200, 10, 255);
    pasteSecond("#336699");
    const QStringList before = row("OnSecond");
    if (QString(QTest::currentDataTag()) == "an image") {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(QColor(200, 10, 255));
        QGuiApplication::clipboard()->setImage(image);
        pressPasteAndWait();
    } else {
        pasteSecond(clipboard);
    }
    QCOMPARE(row("OnSecond"), before);
    QCOMPARE(uitest::Control<QLabel>(form, "lblSecondCode")->text(), QString("#336699"));
    QCOMPARE(platform::shownNote(form), QString("The clipboard holds no color to paste."));
}

void TestContrastWindow::secondColourByPick()
{
    QWidget *form = open();
    setChannels(200, 10, 255);
    QApplication::setActiveWindow(form);
    QTRY_VERIFY(form->isActiveWindow());
    // The current colour's swatch, picked off the screen as any pixel would be.
    QWidget *swatch = uitest::Control(form, "picCurrent");
    const QPoint centre = swatch->rect().center();
    QTRY_COMPARE(platform::screenPixel(swatch->mapToGlobal(centre)).value_or(0),
                 core::ColourValue(0xFF0AC8));
    QTest::keyClick(form, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(QWidget::mouseGrabber(), form);
    uitest::ClickToPick(form, swatch->mapTo(form, centre));
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QCOMPARE(uitest::Control<QLabel>(form, "lblSecondCode")->text(), QString("#C80AFF"));
    QCOMPARE(figure("OnSecond", "Ratio"), QString("1.00:1"));

    // Escape gives up and leaves the second colour.
    QTest::mouseClick(uitest::Control(form, "cmdPick"), Qt::LeftButton);
    QCOMPARE(QWidget::mouseGrabber(), form);
    QTest::keyClick(form, Qt::Key_Escape);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QVERIFY(form->isVisible());
    QCOMPARE(uitest::Control<QLabel>(form, "lblSecondCode")->text(), QString("#C80AFF"));
}

void TestContrastWindow::swapExchangesTheTwoColours()
{
    QWidget *form = open();
    setChannels(200, 10, 255);
    pasteSecond("#336699");
    const QStringList onSecond = row("OnSecond");
    QTest::mouseClick(uitest::Control(form, "cmdSwap"), Qt::LeftButton);
    // The main window shows the second colour, as a paste would show it.
    QCOMPARE(uitest::Control<QLabel>(window.get(), "lblBkgrdRed")->text(), QString("#33"));
    QCOMPARE(uitest::Control<QLabel>(window.get(), "lblGreen")->text(), QString("102"));
    QCOMPARE(uitest::Control<HorizontalSlider>(window.get(), "hsbBlue")->value(), 153);
    QCOMPARE(uitest::Control<QLabel>(form, "lblCurrentCode")->text(), QString("#336699"));
    QCOMPARE(uitest::Control<QLabel>(form, "lblSecondCode")->text(), QString("#C80AFF"));
    // The pair reversed: the same ratio, APCA's figure of the other polarity.
    QCOMPARE(figure("OnSecond", "Ratio"), onSecond.first());
    QCOMPARE(figure("OnSecond", "Lc"), QString("10.9"));
    // Twice is back where it began.
    QTest::mouseClick(uitest::Control(form, "cmdSwap"), Qt::LeftButton);
    QCOMPARE(row("OnSecond"), onSecond);
    QCOMPARE(uitest::Control<QLabel>(window.get(), "lblBkgrdRed")->text(), QString("#C8"));
}

void TestContrastWindow::keyboardOnly()
{
    setChannels(200, 10, 255);
    QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
    QWidget *form = contrast();
    QVERIFY(form && QTest::qWaitForWindowExposed(form));
    QApplication::setActiveWindow(form);
    QTRY_VERIFY(form->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), uitest::Control(form, "cmdPaste"));
    // Tab goes round the four buttons, and only them.
    QStringList order;
    for (int step = 0; step < 4; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, QStringList({"cmdPick", "cmdSwap", "cmdClose", "cmdPaste"}));
    // Alt+S swaps; Space on a focused button presses it; Escape hides.
    QGuiApplication::clipboard()->setText("#FFFF00");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_COMPARE(uitest::Control<QLabel>(form, "lblSecondCode")->text(), QString("#FFFF00"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(uitest::Control<QLabel>(window.get(), "lblBkgrdGreen")->text(), QString("FF"));
    QCOMPARE(uitest::Control<QLabel>(form, "lblSecondCode")->text(), QString("#C80AFF"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!form->isVisible());
}

void TestContrastWindow::screenReadersHearEachFigureWithItsPair()
{
    QWidget *form = open();
    setChannels(200, 10, 255);
    QAccessibleInterface *dialog = QAccessible::queryAccessibleInterface(form);
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), QString("Check Contrast"));
    const auto heard = [form](const QString &name) {
        QAccessibleInterface *readout =
            QAccessible::queryAccessibleInterface(uitest::Control<QLabel>(form, name));
        return readout->text(QAccessible::Name) + " = " + readout->text(QAccessible::Value);
    };
    QCOMPARE(heard("lblOnWhiteRatio"), QString("On white, WCAG 2 ratio = 4.24:1"));
    QCOMPARE(heard("lblOnBlackAaNormal"), QString("On black, AA normal = Pass"));
    QCOMPARE(heard("lblOnSecondAaaLarge"), QString("On the second color, AAA large = Fail"));
    QCOMPARE(heard("lblOnWhiteLc"), QString("On white, APCA Lc (info) = 66.9"));
    QCOMPARE(heard("lblCurrentCode"), QString("Current color = #C80AFF"));
    // Kept up to date as the figures change.
    setChannels(0, 0, 0);
    QCOMPARE(heard("lblOnWhiteRatio"), QString("On white, WCAG 2 ratio = 21.00:1"));
}

void TestContrastWindow::readableOnDarkPalettesWhileSamplesKeepTheirPair()
{
    const QPalette original = QApplication::palette();
    QPalette dark = original;
    // Adwaita dark's window and text colours.
    dark.setColor(QPalette::Window, QColor("#353535"));
    dark.setColor(QPalette::WindowText, QColor("#f0f0f0"));
    dark.setColor(QPalette::Base, QColor("#242424"));
    dark.setColor(QPalette::Text, QColor("#f0f0f0"));
    QApplication::setPalette(dark);
    const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });

    QWidget *form = open();
    setChannels(200, 10, 255);
    for (QLabel *label : form->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        const QString name = label->objectName();
        const QPalette shown = label->palette();
        const bool sample =
            std::any_of(PairNames.begin(), PairNames.end(), [&](const QString &pair) {
                return name == "lbl" + pair + "Text" || name == "lbl" + pair + "Large";
            });
        if (sample) {
            QCOMPARE(shown.color(QPalette::WindowText), QColor(200, 10, 255));
            continue;
        }
        const double contrast = uitest::Contrast(shown.color(QPalette::WindowText),
                                                 form->palette().color(QPalette::Window));
        QVERIFY2(contrast >= 4.5, qPrintable(QString("%1: %2").arg(name).arg(contrast)));
    }
}

QTEST_MAIN(TestContrastWindow)
#include "test_contrastwindow.moc"
