// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "clipboardreader_backend.h"
#include "core/colourtext.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMimeData>
#include <QSocketNotifier>
#include <QTimer>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client-protocol.h>
#include <wayland-client.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

Q_LOGGING_CATEGORY(lcWaylandClipboard, "tintwell.clipboard.wayland", QtWarningMsg)

// Qt 6.4 reads a Wayland selection on the GUI thread, waiting up to a second for each piece
// for as long as the owner goes on sending, and keeps its offer behind headers Debian does
// not ship. The compositors give a selection to one data device of a client only (weston,
// mutter and KWin: the first, Qt's), so a device of our own would see nothing. The program
// therefore notes the selection offer as libwayland hands it to Qt's data device, by
// standing in for wl_proxy_add_listener, and asks that offer itself on a pipe it reads as
// the bytes come. Qt's own handling of every event is passed on untouched. Until Qt (6.5's
// QNativeInterface and beyond) offers an asynchronous read.
namespace {

// libwayland's calls, from the library Qt's plugin loaded: the program is not linked
// against it, so that an X11 session never loads it.
struct WaylandCalls {
    int (*addListener)(wl_proxy *, void (**)(void), void *) = nullptr;
    const char *(*proxyClass)(wl_proxy *) = nullptr;
    uint32_t (*proxyVersion)(wl_proxy *) = nullptr;
    wl_proxy *(*marshalFlags)(wl_proxy *, uint32_t, const wl_interface *, uint32_t, uint32_t,
                              ...) = nullptr;
    int (*flush)(wl_display *) = nullptr;
};

template <typename Function> void resolve(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
}

// Looked up once libwayland is in the process, which it is by the first call made into it.
const WaylandCalls *waylandCalls()
{
    static const WaylandCalls calls = [] {
        WaylandCalls found;
        // Kept open: the reference lasts as long as the process.
        void *library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
        if (!library)
            return found;
        resolve(library, "wl_proxy_add_listener", found.addListener);
        resolve(library, "wl_proxy_get_class", found.proxyClass);
        resolve(library, "wl_proxy_get_version", found.proxyVersion);
        resolve(library, "wl_proxy_marshal_flags", found.marshalFlags);
        resolve(library, "wl_display_flush", found.flush);
        return found;
    }();
    const bool complete = calls.addListener && calls.proxyClass && calls.proxyVersion &&
                          calls.marshalFlags && calls.flush;
    return complete ? &calls : nullptr;
}

struct DataDevices {
    std::mutex mutex;
    std::map<wl_proxy *, const wl_data_device_listener *> qtListeners;
    wl_data_offer *selection = nullptr;
};

DataDevices &dataDevices()
{
    static DataDevices devices;
    return devices;
}

const wl_data_device_listener *qtListenerOf(wl_data_device *device)
{
    DataDevices &devices = dataDevices();
    const std::lock_guard<std::mutex> lock(devices.mutex);
    const auto found = devices.qtListeners.find(reinterpret_cast<wl_proxy *>(device));
    return found == devices.qtListeners.end() ? nullptr : found->second;
}

// Each event goes on to Qt's own handler, as if nothing stood between.
template <auto Member, typename... Arguments>
void passOn(void *data, wl_data_device *device, Arguments... arguments)
{
    if (const wl_data_device_listener *qt = qtListenerOf(device); qt && qt->*Member)
        (qt->*Member)(data, device, arguments...);
}

void noteSelection(void *data, wl_data_device *device, wl_data_offer *offer)
{
    {
        DataDevices &devices = dataDevices();
        const std::lock_guard<std::mutex> lock(devices.mutex);
        devices.selection = offer;
    }
    passOn<&wl_data_device_listener::selection>(data, device, offer);
}

const wl_data_device_listener StandIn = {
    passOn<&wl_data_device_listener::data_offer, wl_data_offer *>,
    passOn<&wl_data_device_listener::enter, uint32_t, wl_surface *, wl_fixed_t, wl_fixed_t,
           wl_data_offer *>,
    passOn<&wl_data_device_listener::leave>,
    passOn<&wl_data_device_listener::motion, uint32_t, wl_fixed_t, wl_fixed_t>,
    passOn<&wl_data_device_listener::drop>,
    noteSelection,
};

// The selection's offer, while Qt holds it: Qt lets it go only on the next selection event,
// handled on the GUI thread, where it is asked too. None where no data device of Qt's was
// seen at all.
std::optional<wl_data_offer *> selectionOffer()
{
    DataDevices &devices = dataDevices();
    const std::lock_guard<std::mutex> lock(devices.mutex);
    if (devices.qtListeners.empty())
        return std::nullopt;
    return devices.selection;
}

} // namespace

extern "C" {

// Exported from the executable, so that Qt's Wayland plugin, loaded later, calls this one.
__attribute__((visibility("default"))) int
wl_proxy_add_listener(wl_proxy *proxy, void (**implementation)(void), void *data)
{
    const WaylandCalls *wayland = waylandCalls();
    if (!wayland)
        return -1;
    if (std::strcmp(wayland->proxyClass(proxy), "wl_data_device") == 0) {
        DataDevices &devices = dataDevices();
        const std::lock_guard<std::mutex> lock(devices.mutex);
        devices.qtListeners[proxy] =
            reinterpret_cast<const wl_data_device_listener *>(implementation);
        implementation =
            reinterpret_cast<void (**)(void)>(const_cast<wl_data_device_listener *>(&StandIn));
    }
    return wayland->addListener(proxy, implementation, data);
}
}

namespace platform {
namespace {

struct TextType {
    const char *name;
    TextEncoding encoding;
};

// In the order asked for; what the owner sends as "text/plain" is UTF-8 in practice.
constexpr std::array<TextType, 4> TextTypes = {{
    {"text/plain;charset=utf-8", TextEncoding::Utf8},
    {"UTF8_STRING", TextEncoding::Utf8},
    {"text/plain", TextEncoding::Utf8},
    {"STRING", TextEncoding::Latin1},
}};

class WaylandClipboardBackEnd : public ClipboardBackEnd
{
public:
    explicit WaylandClipboardBackEnd(QObject *parent)
        : ClipboardBackEnd(parent)
        , local(createLocalClipboardBackEnd(this))
    {
        connect(local, &ClipboardBackEnd::finished, this, &ClipboardBackEnd::finished);
        if (QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface())
            display = static_cast<wl_display *>(
                native->nativeResourceForIntegration(QByteArrayLiteral("wl_display")));
    }

    ~WaylandClipboardBackEnd() override { cancel(); }

    void start() override
    {
        cancel();
        const std::optional<wl_data_offer *> selection = selectionOffer();
        const WaylandCalls *wayland = waylandCalls();
        QClipboard *clipboard = QGuiApplication::clipboard();
        // Our own copy, or no sight of Qt's device: Qt answers, in the process or with its wait.
        if (clipboard->ownsClipboard() || !selection || !display || !wayland) {
            if (!selection)
                qCDebug(lcWaylandClipboard, "no data device seen: Qt reads the clipboard");
            local->start();
            return;
        }
        // Qt's own view of the offer, from the same events: where Qt has let the offer go
        // (our own copy given up), it shows no formats, and the offer is not asked.
        const QMimeData *data = clipboard->mimeData(QClipboard::Clipboard);
        wl_data_offer *offer = *selection;
        const TextType *type = offer && data ? textTypeOf(data->formats()) : nullptr;
        if (!type) {
            finishLater({});
            return;
        }
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
            finishLater({});
            return;
        }
        // wl_data_offer_receive, by way of the library's own calls.
        auto *proxy = reinterpret_cast<wl_proxy *>(offer);
        wayland->marshalFlags(proxy, WL_DATA_OFFER_RECEIVE, nullptr, wayland->proxyVersion(proxy),
                              0, type->name, ends[1]);
        ::close(ends[1]);
        wayland->flush(display);
        fd = ends[0];
        encoding = type->encoding;
        received.clear();
        notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &WaylandClipboardBackEnd::readMore);
    }

    void cancel() override
    {
        local->cancel();
        ++reads;
        if (notifier) {
            notifier->setEnabled(false);
            notifier->deleteLater();
            notifier = nullptr;
        }
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }

private:
    static const TextType *textTypeOf(const QStringList &formats)
    {
        for (const TextType &type : TextTypes) {
            if (formats.contains(QLatin1String(type.name)))
                return &type;
        }
        return nullptr;
    }

    // Never more than a colour text's bytes, and one over to tell a longer text.
    void readMore()
    {
        for (;;) {
            char buffer[core::ColourTextByteLimit + 1];
            const std::size_t room = sizeof buffer - std::size_t(received.size());
            const ssize_t count = ::read(fd, buffer, room);
            if (count > 0) {
                received.append(buffer, count);
                if (std::size_t(received.size()) > core::ColourTextByteLimit) {
                    finishNow({ClipboardRead::Outcome::TooLong, {}});
                    return;
                }
                continue;
            }
            if (count < 0 && (errno == EAGAIN || errno == EINTR))
                return;
            finishNow(count == 0 ? readFromBytes(received, encoding) : ClipboardRead{});
            return;
        }
    }

    void finishNow(const ClipboardRead &read)
    {
        cancel();
        emit finished(read);
    }

    void finishLater(const ClipboardRead &read)
    {
        const unsigned read_ = ++reads;
        QTimer::singleShot(0, this, [this, read, read_] {
            if (read_ == reads)
                emit finished(read);
        });
    }

    ClipboardBackEnd *local = nullptr;
    wl_display *display = nullptr;
    QSocketNotifier *notifier = nullptr;
    int fd = -1;
    TextEncoding encoding = TextEncoding::Utf8;
    QByteArray received;
    unsigned reads = 0;
};

} // namespace

ClipboardBackEnd *createWaylandClipboardBackEnd(QObject *parent)
{
    return new WaylandClipboardBackEnd(parent);
}

} // namespace platform
