// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "clipboardreader_backend.h"
#include "core/colourtext.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// The types a text comes in, best first.
constexpr std::array<const char *, 5> TextTypes = {"text/plain;charset=utf-8", "UTF8_STRING",
                                                   "text/plain", "STRING", "TEXT"};

// Qt reads a Wayland selection through a pipe with a wait of its own on the main thread,
// and takes whatever the owner sends. Instead the reader has a data device of its own, on
// Qt's connection but with its own event queue: the compositor hands it the same selection
// it hands Qt's, and the pipe is read here as it fills, never more than a colour text's
// bytes, with nothing waited for.
class WaylandClipboardBackEnd : public ClipboardBackEnd
{
public:
    explicit WaylandClipboardBackEnd(QObject *parent)
        : ClipboardBackEnd(parent)
    {
        QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
        display = native ? static_cast<wl_display *>(
                               native->nativeResourceForIntegration(QByteArrayLiteral("wl_display")))
                         : nullptr;
        if (!display)
            return;
        queue = wl_display_create_queue(display);
        auto *wrapped = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapped), queue);
        registry = wl_display_get_registry(wrapped);
        wl_proxy_wrapper_destroy(wrapped);
        wl_registry_add_listener(registry, &RegistryListener, this);
        // The compositor itself, not the clipboard's owner: it answers at once.
        wl_display_roundtrip_queue(display, queue);
        if (manager && seat) {
            device = wl_data_device_manager_get_data_device(manager, seat);
            wl_data_device_add_listener(device, &DeviceListener, this);
            wl_display_flush(display);
        }
        // Qt's own device hears of a new selection in the same batch as this one.
        connect(QGuiApplication::clipboard(), &QClipboard::changed, this,
                &WaylandClipboardBackEnd::dispatch);
    }

    ~WaylandClipboardBackEnd() override
    {
        cancel();
        if (!display)
            return;
        for (const auto &[offer, types] : offers)
            wl_data_offer_destroy(offer);
        if (selection)
            wl_data_offer_destroy(selection);
        if (device)
            wl_data_device_destroy(device);
        if (manager)
            wl_data_device_manager_destroy(manager);
        if (seat)
            wl_seat_destroy(seat);
        wl_registry_destroy(registry);
        wl_display_flush(display);
        wl_event_queue_destroy(queue);
    }

    void start() override
    {
        cancel();
        dispatch();
        const char *type = bestType();
        int ends[2] = {-1, -1};
        if (!type || pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
            QTimer::singleShot(0, this, [this] { emit finished({}); });
            return;
        }
        encoding = std::strcmp(type, "STRING") == 0 ? TextEncoding::Latin1 : TextEncoding::Utf8;
        wl_data_offer_receive(selection, type, ends[1]);
        wl_display_flush(display);
        close(ends[1]);
        readEnd = ends[0];
        received.clear();
        notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &WaylandClipboardBackEnd::readMore);
    }

    void cancel() override
    {
        if (readEnd < 0)
            return;
        delete notifier;
        notifier = nullptr;
        close(readEnd);
        readEnd = -1;
    }

private:
    void dispatch()
    {
        if (display)
            wl_display_dispatch_queue_pending(display, queue);
    }

    const char *bestType() const
    {
        if (!selection)
            return nullptr;
        for (const char *type : TextTypes) {
            for (const std::string &offered : selectionTypes) {
                if (offered == type)
                    return type;
            }
        }
        return nullptr;
    }

    void readMore()
    {
        const std::size_t room = core::ColourTextByteLimit - std::size_t(received.size());
        // One byte beyond the room left, so that anything longer shows.
        std::array<char, core::ColourTextByteLimit + 1> buffer{};
        const ssize_t count = ::read(readEnd, buffer.data(), room + 1);
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        ClipboardRead read;
        if (count > 0 && std::size_t(count) > room) {
            read.outcome = ClipboardRead::Outcome::TooLong;
        } else if (count > 0) {
            received.append(buffer.data(), count);
            return;
        } else if (count == 0) {
            read = ReadFromBytes(received, encoding);
        }
        cancel();
        received.clear();
        emit finished(read);
    }

    static void global(void *data, wl_registry *registry, uint32_t name, const char *interface,
                       uint32_t version)
    {
        auto *self = static_cast<WaylandClipboardBackEnd *>(data);
        if (std::strcmp(interface, wl_data_device_manager_interface.name) == 0 && !self->manager)
            self->manager = static_cast<wl_data_device_manager *>(wl_registry_bind(
                registry, name, &wl_data_device_manager_interface, std::min(version, 3u)));
        else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self->seat)
            self->seat = static_cast<wl_seat *>(
                wl_registry_bind(registry, name, &wl_seat_interface, 1));
    }
    static void globalRemove(void *, wl_registry *, uint32_t) {}
    static constexpr wl_registry_listener RegistryListener = {global, globalRemove};

    static void dataOffer(void *data, wl_data_device *, wl_data_offer *offer)
    {
        auto *self = static_cast<WaylandClipboardBackEnd *>(data);
        self->offers.try_emplace(offer);
        wl_data_offer_add_listener(offer, &OfferListener, self);
    }
    static void enter(void *data, wl_data_device *, uint32_t, wl_surface *, wl_fixed_t,
                      wl_fixed_t, wl_data_offer *offer)
    {
        // Drags are Qt's business.
        static_cast<WaylandClipboardBackEnd *>(data)->forget(offer);
    }
    static void leave(void *, wl_data_device *) {}
    static void motion(void *, wl_data_device *, uint32_t, wl_fixed_t, wl_fixed_t) {}
    static void drop(void *, wl_data_device *) {}
    static void selected(void *data, wl_data_device *, wl_data_offer *offer)
    {
        auto *self = static_cast<WaylandClipboardBackEnd *>(data);
        if (offer == self->selection)
            return;
        if (self->selection)
            wl_data_offer_destroy(self->selection);
        self->selection = offer;
        self->selectionTypes.clear();
        if (const auto found = self->offers.find(offer); found != self->offers.end()) {
            self->selectionTypes = std::move(found->second);
            self->offers.erase(found);
        }
    }
    static constexpr wl_data_device_listener DeviceListener = {dataOffer, enter,  leave,
                                                               motion,    drop, selected};

    static void offered(void *data, wl_data_offer *offer, const char *type)
    {
        auto *self = static_cast<WaylandClipboardBackEnd *>(data);
        // A type offered after the offer became the selection is no business of ours.
        if (const auto found = self->offers.find(offer); found != self->offers.end() &&
                                                         found->second.size() < 64)
            found->second.emplace_back(type);
    }
    static void sourceActions(void *, wl_data_offer *, uint32_t) {}
    static void action(void *, wl_data_offer *, uint32_t) {}
    static constexpr wl_data_offer_listener OfferListener = {offered, sourceActions, action};

    void forget(wl_data_offer *offer)
    {
        if (!offer)
            return;
        offers.erase(offer);
        wl_data_offer_destroy(offer);
    }

    wl_display *display = nullptr;
    wl_event_queue *queue = nullptr;
    wl_registry *registry = nullptr;
    wl_data_device_manager *manager = nullptr;
    wl_seat *seat = nullptr;
    wl_data_device *device = nullptr;
    // Offers announced, with their types, until they become the selection or a drag's.
    std::map<wl_data_offer *, std::vector<std::string>> offers;
    wl_data_offer *selection = nullptr;
    std::vector<std::string> selectionTypes;

    // The read under way: none while readEnd is -1.
    int readEnd = -1;
    QSocketNotifier *notifier = nullptr;
    TextEncoding encoding = TextEncoding::Utf8;
    QByteArray received;
};

} // namespace

ClipboardBackEnd *CreateWaylandClipboardBackEnd(QObject *parent)
{
    return new WaylandClipboardBackEnd(parent);
}

} // namespace platform
