// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "platform/portalreply.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusServer>
#include <QDBusVariant>
#include <QDir>
#include <QTest>

#include <limits>
#include <memory>
#include <optional>
#include <tuple>

// A structure of any fields, as a broken portal may send where three doubles belong.
template <typename... Field> struct Structure {
    std::tuple<Field...> fields;
};

template <typename... Field>
QDBusArgument &operator<<(QDBusArgument &argument, const Structure<Field...> &structure)
{
    argument.beginStructure();
    std::apply([&argument](const auto &...field) { ((argument << field), ...); }, structure.fields);
    argument.endStructure();
    return argument;
}

template <typename... Field>
const QDBusArgument &operator>>(const QDBusArgument &argument, Structure<Field...> &structure)
{
    argument.beginStructure();
    std::apply([&argument](auto &...field) { ((argument >> field), ...); }, structure.fields);
    argument.endStructure();
    return argument;
}

namespace {

template <typename... Field> QVariant Struct(Field... fields)
{
    qDBusRegisterMetaType<Structure<Field...>>();
    return QVariant::fromValue(Structure<Field...>{{fields...}});
}

QVariant Rgb(double red, double green, double blue)
{
    return Struct(red, green, blue);
}

QVariantList Picked(const QVariant &colour)
{
    return {0u, QVariantMap{{QStringLiteral("color"), colour}}};
}

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double HalfStep = 0.5 / 255.0;

using Outcome = platform::PickAnswer::Outcome;

} // namespace

// The checks on what the portal sends, given messages that went through libdbus for real:
// sent over a private peer-to-peer connection in this process and read as received.
class TestPortalReplies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pickResponses_data();
    void pickResponses();
    void requestHandles_data();
    void requestHandles();
    void interfaceVersions_data();
    void interfaceVersions();

    void receive(const QDBusMessage &message) { received = message; }

private:
    // The message with these arguments, as the other end receives it.
    QDBusMessage sentThrough(const QVariantList &arguments);

    QDBusServer *server = nullptr;
    std::unique_ptr<QDBusConnection> portalEnd;
    std::unique_ptr<QDBusConnection> programEnd;
    std::optional<QDBusMessage> received;
};

void TestPortalReplies::initTestCase()
{
    server = new QDBusServer(QStringLiteral("unix:tmpdir=") + QDir::tempPath(), this);
    QVERIFY(server->isConnected());
    connect(server, &QDBusServer::newConnection, this, [this](const QDBusConnection &peer) {
        portalEnd = std::make_unique<QDBusConnection>(peer);
    });
    programEnd = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToPeer(server->address(), QStringLiteral("program")));
    QVERIFY(programEnd->isConnected());
    QTRY_VERIFY(portalEnd);
    QVERIFY(programEnd->connect(QString(), QStringLiteral("/request"),
                                QStringLiteral("org.freedesktop.portal.Request"),
                                QStringLiteral("Response"), this, SLOT(receive(QDBusMessage))));
}

QDBusMessage TestPortalReplies::sentThrough(const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createSignal(
        QStringLiteral("/request"), QStringLiteral("org.freedesktop.portal.Request"),
        QStringLiteral("Response"));
    message.setArguments(arguments);
    received.reset();
    if (!portalEnd->send(message))
        return {};
    // A deadline for the slowest machine, not a measure of speed.
    if (!QTest::qWaitFor([this] { return received.has_value(); }, 10000))
        return {};
    return *received;
}

void TestPortalReplies::pickResponses_data()
{
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("colour");

    QTest::newRow("a colour") << Picked(Rgb(0.2, 0.4, 1.0)) << Outcome::Picked << "#3366FF";
    QTest::newRow("halves round up") << Picked(Rgb(0.5, 0.0, 1.0)) << Outcome::Picked << "#8000FF";
    QTest::newRow("just outside, clamped")
        << Picked(Rgb(-1e-4, 1.0001, 0.5)) << Outcome::Picked << "#00FF80";
    QTest::newRow("half a step outside, clamped")
        << Picked(Rgb(-HalfStep, 1.0 + HalfStep, 0.0)) << Outcome::Picked << "#00FF00";
    QTest::newRow("further below")
        << Picked(Rgb(-0.6 / 255.0, 0.0, 0.0)) << Outcome::Unusable << "";
    QTest::newRow("further above") << Picked(Rgb(0.0, 1.5, 0.0)) << Outcome::Unusable << "";
    QTest::newRow("infinite") << Picked(Rgb(0.5, Infinity, 0.5)) << Outcome::Unusable << "";
    QTest::newRow("minus infinite") << Picked(Rgb(-Infinity, 0.5, 0.5)) << Outcome::Unusable << "";
    QTest::newRow("not a number") << Picked(Rgb(0.5, 0.5, NotANumber)) << Outcome::Unusable << "";
    QTest::newRow("1e300") << Picked(Rgb(1e300, 0.5, 0.5)) << Outcome::Unusable << "";
    QTest::newRow("(d)") << Picked(Struct(0.5)) << Outcome::Unusable << "";
    QTest::newRow("(dd)") << Picked(Struct(0.5, 0.5)) << Outcome::Unusable << "";
    QTest::newRow("(dddd)") << Picked(Struct(0.5, 0.5, 0.5, 0.5)) << Outcome::Unusable << "";
    QTest::newRow("(iii)") << Picked(Struct(1, 1, 1)) << Outcome::Unusable << "";
    QTest::newRow("(sss)") << Picked(Struct(QString("1"), QString("1"), QString("1")))
                           << Outcome::Unusable << "";
    QTest::newRow("(yyy)") << Picked(Struct(uchar(255), uchar(255), uchar(255)))
                           << Outcome::Unusable << "";
    QTest::newRow("a bare double") << Picked(0.5) << Outcome::Unusable << "";
    QTest::newRow("an array of three")
        << Picked(QVariant::fromValue(QList<double>{0.5, 0.5, 0.5})) << Outcome::Unusable << "";
    QTest::newRow("a variant in the variant")
        << Picked(QVariant::fromValue(QDBusVariant(Rgb(0.5, 0.5, 0.5)))) << Outcome::Unusable << "";
    QTest::newRow("no colour") << QVariantList{0u, QVariantMap{{"colour", Rgb(1, 1, 1)}}}
                               << Outcome::Unusable << "";
    QTest::newRow("empty results") << QVariantList{0u, QVariantMap()} << Outcome::Unusable << "";
    QTest::newRow("gave up") << QVariantList{1u, QVariantMap()} << Outcome::GaveUp << "";
    QTest::newRow("gave up, with a colour")
        << QVariantList{1u, Picked(Rgb(1, 1, 1)).at(1)} << Outcome::GaveUp << "";
    QTest::newRow("cannot pick") << QVariantList{2u, QVariantMap()} << Outcome::CannotPick << "";
    QTest::newRow("code 7, with a colour")
        << QVariantList{7u, Picked(Rgb(1, 1, 1)).at(1)} << Outcome::Unusable << "";
    QTest::newRow("(s, i)") << QVariantList{QString("0"), 0} << Outcome::Unusable << "";
    QTest::newRow("(i, a{sv})") << QVariantList{0, Picked(Rgb(1, 1, 1)).at(1)} << Outcome::Unusable
                                << "";
    QTest::newRow("results no map")
        << QVariantList{0u, QStringList{"color"}} << Outcome::Unusable << "";
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QTest::newRow("results a{ss}")
        << QVariantList{0u, QVariant::fromValue(QMap<QString, QString>{{"color", "#FFFFFF"}})}
        << Outcome::Unusable << "";
    QTest::newRow("code only") << QVariantList{0u} << Outcome::Unusable << "";
    QTest::newRow("nothing") << QVariantList{} << Outcome::Unusable << "";
    QTest::newRow("one argument more")
        << QVariantList{0u, Picked(Rgb(1, 1, 1)).at(1), QString()} << Outcome::Unusable << "";
}

void TestPortalReplies::pickResponses()
{
    QFETCH(QVariantList, arguments);
    QFETCH(Outcome, outcome);
    QFETCH(QString, colour);
    const QDBusMessage response = sentThrough(arguments);
    QCOMPARE(response.type(), QDBusMessage::SignalMessage);
    const platform::PickAnswer answer = platform::ReadPickResponse(response);
    QCOMPARE(answer.outcome, outcome);
    if (outcome == Outcome::Picked)
        QCOMPARE(QString::asprintf("#%02X%02X%02X", core::RedOf(answer.colour),
                                   core::GreenOf(answer.colour), core::BlueOf(answer.colour)),
                 colour);
}

void TestPortalReplies::requestHandles_data()
{
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("handle");

    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/1_2/t");
    QTest::newRow("an object path")
        << QVariantList{QVariant::fromValue(QDBusObjectPath(path))} << path;
    QTest::newRow("a string") << QVariantList{path} << "";
    QTest::newRow("in a variant") << QVariantList{QVariant::fromValue(
                                         QDBusVariant(QVariant::fromValue(QDBusObjectPath(path))))}
                                  << "";
    QTest::newRow("two paths") << QVariantList{QVariant::fromValue(QDBusObjectPath(path)),
                                               QVariant::fromValue(QDBusObjectPath(path))}
                               << "";
    QTest::newRow("nothing") << QVariantList{} << "";
}

void TestPortalReplies::requestHandles()
{
    QFETCH(QVariantList, arguments);
    QFETCH(QString, handle);
    const QDBusMessage reply = sentThrough(arguments);
    QCOMPARE(reply.type(), QDBusMessage::SignalMessage);
    const std::optional<QString> read = platform::ReadRequestHandle(reply);
    QCOMPARE(read.value_or(QString()), handle);
}

void TestPortalReplies::interfaceVersions_data()
{
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<int>("version"); // -1: refused

    QTest::newRow("2") << QVariantList{QVariant::fromValue(QDBusVariant(2u))} << 2;
    QTest::newRow("1") << QVariantList{QVariant::fromValue(QDBusVariant(1u))} << 1;
    QTest::newRow("a string") << QVariantList{QVariant::fromValue(QDBusVariant(QString("2")))}
                              << -1;
    QTest::newRow("signed") << QVariantList{QVariant::fromValue(QDBusVariant(2))} << -1;
    QTest::newRow("a double") << QVariantList{QVariant::fromValue(QDBusVariant(2.0))} << -1;
    QTest::newRow("a structure") << QVariantList{QVariant::fromValue(QDBusVariant(Rgb(2, 2, 2)))}
                                 << -1;
    QTest::newRow("no variant") << QVariantList{2u} << -1;
    QTest::newRow("nothing") << QVariantList{} << -1;
}

void TestPortalReplies::interfaceVersions()
{
    QFETCH(QVariantList, arguments);
    QFETCH(int, version);
    const QDBusMessage reply = sentThrough(arguments);
    QCOMPARE(reply.type(), QDBusMessage::SignalMessage);
    const std::optional<uint> read = platform::ReadInterfaceVersion(reply);
    QCOMPARE(read ? static_cast<int>(*read) : -1, version);
}

QTEST_GUILESS_MAIN(TestPortalReplies)
#include "test_portalreplies.moc"
