// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "core/recentcolours.h"

#include <QList>
#include <QTest>

class TestRecentColours : public QObject
{
    Q_OBJECT

private slots:
    void newestFirst_data();
    void newestFirst();
};

void TestRecentColours::newestFirst_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QList<unsigned>>("added");
    QTest::addColumn<QList<unsigned>>("expected");

    QList<unsigned> thirteen;
    for (unsigned colour = 1; colour <= 13; ++colour)
        thirteen << colour;
    QList<unsigned> lastTwelve;
    for (unsigned colour = 13; colour >= 2; --colour)
        lastTwelve << colour;

    // clang-format off
    QTest::newRow("nothing yet")           << 12 << QList<unsigned>{} << QList<unsigned>{};
    QTest::newRow("newest first")          << 12 << QList<unsigned>{1, 2, 3} << QList<unsigned>{3, 2, 1};
    QTest::newRow("used again: to the front, once")
                                           << 12 << QList<unsigned>{1, 2, 3, 1} << QList<unsigned>{1, 3, 2};
    QTest::newRow("the newest again")      << 12 << QList<unsigned>{1, 2, 2} << QList<unsigned>{2, 1};
    QTest::newRow("a thirteenth: the oldest falls off") << 12 << thirteen << lastTwelve;
    QTest::newRow("full, one used again: nothing falls off")
                                           << 3 << QList<unsigned>{1, 2, 3, 1} << QList<unsigned>{1, 3, 2};
    QTest::newRow("full, a new one")       << 3 << QList<unsigned>{1, 2, 3, 1, 4} << QList<unsigned>{4, 1, 3};
    QTest::newRow("black is a colour too") << 3 << QList<unsigned>{0, 0xFFFFFF, 0} << QList<unsigned>{0, 0xFFFFFF};
    QTest::newRow("room for none")         << 0 << QList<unsigned>{1, 2} << QList<unsigned>{};
    // clang-format on
}

void TestRecentColours::newestFirst()
{
    QFETCH(int, capacity);
    QFETCH(QList<unsigned>, added);
    QFETCH(QList<unsigned>, expected);

    core::RecentColours recent(static_cast<std::size_t>(capacity));
    for (unsigned colour : added)
        recent.add(colour);
    QCOMPARE(QList<unsigned>(recent.newestFirst().begin(), recent.newestFirst().end()), expected);
}

QTEST_APPLESS_MAIN(TestRecentColours)
#include "test_recentcolours.moc"
