// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "x11.h"
#include "xcbreply.h"

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <qpa/qplatformnativeinterface.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::x11 {
namespace {

// The window manager's names, asked for together at the first of them: one round trip.
constexpr const char *ManagerAtomNames[] = {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",
                                            "_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS"};

// An atom stands for its name as long as the connection lasts: each is asked for once. Only
// the GUI thread, which owns Qt's connection, asks.
xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    static xcb_connection_t *knownFor = nullptr;
    static std::map<std::string, xcb_atom_t, std::less<>> known;
    if (connection != knownFor) {
        known.clear();
        knownFor = connection;
    }
    if (const auto it = known.find(std::string_view(name)); it != known.end())
        return it->second;
    std::vector<std::pair<std::string, xcb_intern_atom_cookie_t>> asked;
    const auto ask = [&asked, connection](const char *wanted) {
        asked.emplace_back(
            wanted, xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(wanted)), wanted));
    };
    ask(name);
    const auto isManagers = [name](const char *other) { return qstrcmp(other, name) == 0; };
    if (std::any_of(std::begin(ManagerAtomNames), std::end(ManagerAtomNames), isManagers)) {
        for (const char *other : ManagerAtomNames) {
            if (!isManagers(other) && known.count(std::string_view(other)) == 0)
                ask(other);
        }
    }
    for (const auto &[wanted, cookie] : asked) {
        // A name not answered (the connection broke) is asked for again next time.
        if (const auto reply = xcb::owned(xcb_intern_atom_reply(connection, cookie, nullptr)))
            known[wanted] = reply->atom;
    }
    const auto it = known.find(std::string_view(name));
    return it != known.end() ? it->second : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_get_property_cookie_t askProperty(xcb_connection_t *connection, xcb_window_t window,
                                      xcb_atom_t name, xcb_atom_t type)
{
    return xcb_get_property(connection, 0, window, name, type, 0, 1024);
}

// A 32-bit property (windows, atoms, cardinals); empty where the window has none.
std::vector<uint32_t> propertyOf(xcb_connection_t *connection, xcb_get_property_cookie_t cookie,
                                 xcb_atom_t type)
{
    const auto reply = xcb::owned(xcb_get_property_reply(connection, cookie, nullptr));
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

std::vector<uint32_t> Property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name,
                               xcb_atom_t type)
{
    return propertyOf(connection, askProperty(connection, window, name, type), type);
}

xcb_window_t rootWindow()
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!native || !screen)
        return XCB_WINDOW_NONE;
    return static_cast<xcb_window_t>(
        reinterpret_cast<quintptr>(native->nativeResourceForScreen("rootwindow", screen)));
}

// The atoms the running window manager says it supports; none without one. A manager
// that has gone leaves its check window behind, so the window must still name itself.
std::vector<uint32_t> windowManagerSupport(xcb_connection_t *connection, xcb_window_t root)
{
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t supportedName = Atom(connection, "_NET_SUPPORTED");
    // Both of the root window's at once; the manager's own check only where there is one.
    const auto managerAsked = askProperty(connection, root, check, XCB_ATOM_WINDOW);
    const auto supportedAsked = askProperty(connection, root, supportedName, XCB_ATOM_ATOM);
    const std::vector<uint32_t> manager = propertyOf(connection, managerAsked, XCB_ATOM_WINDOW);
    std::vector<uint32_t> supported = propertyOf(connection, supportedAsked, XCB_ATOM_ATOM);
    if (manager.size() != 1 || Property(connection, manager[0], check, XCB_ATOM_WINDOW) != manager)
        return {};
    return supported;
}

bool Contains(const std::vector<uint32_t> &atoms, xcb_atom_t atom)
{
    return atom != XCB_ATOM_NONE && std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

QSize screenPixels(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return {};
    return (QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize();
}

// An edge thicker than a quarter of the screen leaves the window no room: whatever a window
// manager means by it, it is not a frame to centre on.
bool plausibleFrame(const std::vector<uint32_t> &extents, QSize screen)
{
    const auto quarterWidth = static_cast<uint32_t>(std::max(screen.width(), 0) / 4);
    const auto quarterHeight = static_cast<uint32_t>(std::max(screen.height(), 0) / 4);
    return extents[0] <= quarterWidth && extents[1] <= quarterWidth &&
           extents[2] <= quarterHeight && extents[3] <= quarterHeight;
}

std::optional<QMarginsF> Extents(xcb_connection_t *connection, QWidget *window,
                                 xcb_atom_t frameExtents)
{
    const std::vector<uint32_t> extents = Property(
        connection, static_cast<xcb_window_t>(window->winId()), frameExtents, XCB_ATOM_CARDINAL);
    if (extents.size() != 4)
        return std::nullopt;
    if (!plausibleFrame(extents, screenPixels(window)))
        return QMarginsF();
    // Left, right, top, bottom, in the screen's pixels.
    return QMarginsF(extents[0], extents[2], extents[1], extents[3]) / window->devicePixelRatioF();
}

// Long enough for a busy window manager to answer; without an answer the frame is
// taken once the window is up.
constexpr int EstimateWaitMilliseconds = 250;

// Waits, in the event loop, for the window manager to put its estimate on the window:
// Qt's connection hands every X event to native event filters first.
class EstimateWait : public QObject, public QAbstractNativeEventFilter
{
public:
    EstimateWait(QWidget *window, xcb_atom_t frameExtents, std::function<void()> answered)
        : QObject(window)
        , id(static_cast<xcb_window_t>(window->winId()))
        , frameExtents(frameExtents)
        , answered(std::move(answered))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
        QTimer::singleShot(EstimateWaitMilliseconds, this, &EstimateWait::finish);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        // Answered after Qt has seen the event too.
        if (change->window == id && change->atom == frameExtents)
            QMetaObject::invokeMethod(this, &EstimateWait::finish, Qt::QueuedConnection);
        return false;
    }

private:
    void finish()
    {
        if (done)
            return;
        done = true;
        QCoreApplication::instance()->removeNativeEventFilter(this);
        answered();
        deleteLater();
    }

    xcb_window_t id;
    xcb_atom_t frameExtents;
    std::function<void()> answered;
    bool done = false;
};

// Who has read which of the program's copies, seen in the requests Qt answers for them.
class ClipboardReaders : public QAbstractNativeEventFilter
{
public:
    explicit ClipboardReaders(xcb_connection_t *connection)
        : clipboard(Atom(connection, "CLIPBOARD"))
        , targets(Atom(connection, "TARGETS"))
        , timestamp(Atom(connection, "TIMESTAMP"))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    void copied() { ++copy; }

    bool managersHaveRead(xcb_connection_t *connection) const
    {
        return std::all_of(readers.begin(), readers.end(), [&](const auto &entry) {
            const Reads &reads = entry.second;
            return reads.copies < 2 || reads.last == copy || !exists(connection, entry.first);
        });
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7F) != XCB_SELECTION_REQUEST)
            return false;
        const auto *request = reinterpret_cast<const xcb_selection_request_event_t *>(event);
        // Asking what the clipboard offers is not reading it.
        if (request->selection != clipboard || request->target == targets ||
            request->target == timestamp)
            return false;
        Reads &reads = readers[request->requestor];
        if (reads.copies == 0 || reads.last != copy) {
            ++reads.copies;
            reads.last = copy;
            if (onRead)
                QMetaObject::invokeMethod(qApp, onRead, Qt::QueuedConnection);
        }
        return false;
    }

    std::function<void()> onRead;

private:
    struct Reads {
        int copies = 0;
        int last = 0;
    };

    static bool exists(xcb_connection_t *connection, xcb_window_t window)
    {
        return xcb::owned(xcb_get_window_attributes_reply(
                   connection, xcb_get_window_attributes(connection, window), nullptr)) != nullptr;
    }

    xcb_atom_t clipboard;
    xcb_atom_t targets;
    xcb_atom_t timestamp;
    int copy = 0;
    std::map<xcb_window_t, Reads> readers;
};

ClipboardReaders *clipboardReaders = nullptr;

} // namespace

void noteClipboardCopy()
{
    xcb_connection_t *connection = xcb::qtConnection();
    if (!connection)
        return;
    // Kept to the end of the process: Qt's clipboard answers requests until then.
    if (!clipboardReaders)
        clipboardReaders = new ClipboardReaders(connection);
    clipboardReaders->copied();
}

void letClipboardManagersRead(int milliseconds)
{
    xcb_connection_t *connection = xcb::qtConnection();
    if (!connection || !clipboardReaders || !QGuiApplication::clipboard()->ownsClipboard())
        return;
    if (clipboardReaders->managersHaveRead(connection))
        return;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    clipboardReaders->onRead = [&] {
        if (clipboardReaders->managersHaveRead(connection))
            loop.quit();
    };
    loop.exec();
    clipboardReaders->onRead = nullptr;
}

void stampWithServerTimeNow()
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!xcb::qtConnection() || !native || !screen)
        return;
    using SetAppTime = void (*)(QScreen *, xcb_timestamp_t);
    // Handed out under a generic type; a function of no arguments is the neutral step between.
    const auto setAppTime = reinterpret_cast<SetAppTime>(
        reinterpret_cast<void (*)()>(native->nativeResourceFunctionForScreen("setapptime")));
    const auto now = static_cast<xcb_timestamp_t>(
        reinterpret_cast<quintptr>(native->nativeResourceForScreen("gettimestamp", screen)));
    if (setAppTime && now != XCB_CURRENT_TIME)
        setAppTime(screen, now);
}

bool windowManagerReportsFrames()
{
    xcb_connection_t *connection = xcb::qtConnection();
    if (!connection)
        return false;
    return Contains(windowManagerSupport(connection, rootWindow()),
                    Atom(connection, "_NET_FRAME_EXTENTS"));
}

std::optional<QMarginsF> frameExtents(QWidget *window)
{
    xcb_connection_t *connection = xcb::qtConnection();
    if (!connection || !window->testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    const xcb_atom_t frameExtents = Atom(connection, "_NET_FRAME_EXTENTS");
    if (!Contains(windowManagerSupport(connection, rootWindow()), frameExtents))
        return std::nullopt;
    return Extents(connection, window, frameExtents);
}

bool askFrameEstimate(QWidget *window, std::function<void()> answered)
{
    xcb_connection_t *connection = xcb::qtConnection();
    if (!connection || window->isVisible())
        return false;
    const xcb_window_t root = rootWindow();
    const std::vector<uint32_t> supported = windowManagerSupport(connection, root);
    const xcb_atom_t frameExtents = Atom(connection, "_NET_FRAME_EXTENTS");
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!Contains(supported, frameExtents) || !Contains(supported, request))
        return false;
    if (Extents(connection, window, frameExtents))
        return false;

    new EstimateWait(window, frameExtents, std::move(answered));
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
    return true;
}

} // namespace platform::x11
