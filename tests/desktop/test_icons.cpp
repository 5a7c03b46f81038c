// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include <QImage>
#include <QImageReader>
#include <QTest>

// The installed icons: the window icon itself and whole-pixel enlargements of it, every
// source pixel an exact square of its colour (no blur).
class TestIcons : public QObject
{
    Q_OBJECT

private slots:
    void hicolorIconsAreSharpEnlargements_data();
    void hicolorIconsAreSharpEnlargements();
    void windowsIconHoldsTheSameImage();
};

void TestIcons::hicolorIconsAreSharpEnlargements_data()
{
    QTest::addColumn<int>("size");
    for (int size : {32, 64, 128, 256})
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

void TestIcons::hicolorIconsAreSharpEnlargements()
{
    QFETCH(int, size);
    const QImage source(TINTWELL_ICON_BMP);
    const QImage icon(
        QString("%1/%2x%2/%3.png").arg(TINTWELL_ICON_DIR).arg(size).arg(TINTWELL_APP_ID));
    QVERIFY(!source.isNull());
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), QSize(size, size));
    const int scale = size / source.width();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (icon.pixelColor(x, y) != source.pixelColor(x / scale, y / scale))
                QFAIL(qPrintable(
                    QString("pixel %1,%2 is not its source pixel's colour").arg(x).arg(y)));
        }
    }
}

void TestIcons::windowsIconHoldsTheSameImage()
{
    if (!QImageReader::supportedImageFormats().contains("ico"))
        QSKIP("this Qt has no ICO reader");
    const QImage source(TINTWELL_ICON_BMP);
    const QImage icon(TINTWELL_ICON_ICO);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), source.size());
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x)
            QCOMPARE(icon.pixelColor(x, y).rgb(), source.pixelColor(x, y).rgb());
    }
}

QTEST_APPLESS_MAIN(TestIcons)
#include "test_icons.moc"
