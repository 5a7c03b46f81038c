// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "clipboardreader_backend.h"
#include "core/colourtext.h"

#include <QByteArray>
#include <QSocketNotifier>
#include <QTimer>

#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {
namespace {

template <typename T> using Owned = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Owned<T> Own(T *pointer)
{
    return {pointer, &std::free};
}

// ICCCM's conversion, on an X connection of our own, so that Qt's connection never waits
// for the owner and the owner's events never pass through Qt. Each read asks for the text
// on a window of its own, destroyed as the read ends: a late answer to a read given up
// goes to a window that no longer exists, and is recognised by its window if it was
// already on its way. Property reads never ask for more than a colour text can take,
// whatever size the owner announces. An incremental transfer turned down is still taken to
// its end, unread, for a while: owners such as xclip serve no one else until it ends.
class X11ClipboardBackEnd : public ClipboardBackEnd
{
public:
    using ClipboardBackEnd::ClipboardBackEnd;

    ~X11ClipboardBackEnd() override
    {
        if (connection)
            xcb_disconnect(connection);
    }

    void start() override
    {
        cancel();
        if (!connect()) {
            finishLater({});
            return;
        }
        requestor = xcb_generate_id(connection);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, requestor, root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        target = 0;
        incremental = false;
        received.clear();
        convert();
        // Events that came in with the replies above wait in xcb's queue, not in the socket.
        QTimer::singleShot(0, this, &X11ClipboardBackEnd::handleEvents);
    }

    void cancel() override
    {
        draining = false;
        if (drainDeadline)
            drainDeadline->stop();
        if (requestor == XCB_WINDOW_NONE)
            return;
        // Its properties go with it.
        xcb_destroy_window(connection, requestor);
        xcb_flush(connection);
        requestor = XCB_WINDOW_NONE;
    }

private:
    enum Name { Clipboard, Utf8String, Text, Incr, Property, NameCount };

    bool connect()
    {
        if (connection && xcb_connection_has_error(connection)) {
            delete notifier;
            notifier = nullptr;
            xcb_disconnect(connection);
            connection = nullptr;
        }
        if (connection)
            return true;
        int screenNumber = 0;
        connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection))
            return false;
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && screen.rem; ++i)
            xcb_screen_next(&screen);
        if (!screen.rem)
            return false;
        root = screen.data->root;

        const char *const names[NameCount] = {"CLIPBOARD", "UTF8_STRING", "TEXT", "INCR",
                                              "_TINTWELL_PASTE"};
        std::array<xcb_intern_atom_cookie_t, NameCount> cookies{};
        for (int i = 0; i < NameCount; ++i)
            cookies[i] = xcb_intern_atom(connection, 0, uint16_t(std::strlen(names[i])), names[i]);
        for (int i = 0; i < NameCount; ++i) {
            const auto reply = Own(xcb_intern_atom_reply(connection, cookies[i], nullptr));
            atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        }
        notifier =
            new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read, this);
        QObject::connect(notifier, &QSocketNotifier::activated, this,
                         &X11ClipboardBackEnd::handleEvents);
        return !xcb_connection_has_error(connection);
    }

    // UTF8_STRING first; STRING and TEXT for owners that refuse it.
    xcb_atom_t targetAtom() const
    {
        const xcb_atom_t targets[] = {atoms[Utf8String], XCB_ATOM_STRING, atoms[Text]};
        return target < int(std::size(targets)) ? targets[target] : xcb_atom_t(XCB_ATOM_NONE);
    }

    void convert()
    {
        xcb_convert_selection(connection, requestor, atoms[Clipboard], targetAtom(),
                              atoms[Property], XCB_CURRENT_TIME);
        xcb_flush(connection);
    }

    void handleEvents()
    {
        if (!connection)
            return;
        while (const auto event = Own(xcb_poll_for_event(connection)))
            handle(event.get());
        if (xcb_connection_has_error(connection)) {
            // The server went; Qt's own connection ends the program. Nothing to read meanwhile.
            notifier->setEnabled(false);
            if (requestor != XCB_WINDOW_NONE) {
                requestor = XCB_WINDOW_NONE;
                finishLater({});
            }
        }
    }

    void handle(const xcb_generic_event_t *event)
    {
        if (requestor == XCB_WINDOW_NONE)
            return;
        switch (event->response_type & 0x7F) {
        case XCB_SELECTION_NOTIFY: {
            const auto *notify = reinterpret_cast<const xcb_selection_notify_event_t *>(event);
            if (notify->requestor != requestor || notify->selection != atoms[Clipboard] ||
                incremental || !received.isEmpty())
                return;
            if (notify->property != XCB_ATOM_NONE) {
                readProperty();
            } else if (++target, targetAtom() != XCB_ATOM_NONE) {
                convert();
            } else {
                finish({});
            }
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (incremental && change->window == requestor && change->atom == atoms[Property] &&
                change->state == XCB_PROPERTY_NEW_VALUE) {
                if (draining)
                    drainPiece();
                else
                    readProperty();
            }
            break;
        }
        default:
            break;
        }
    }

    // Deleted as it is read, which is what asks an incremental owner for the next piece.
    void readProperty()
    {
        const std::size_t room = core::ColourTextByteLimit - std::size_t(received.size());
        // One 32-bit unit beyond the room left, so that anything longer shows.
        const auto units = uint32_t(room / 4 + 1);
        const auto reply =
            Own(xcb_get_property_reply(connection,
                                       xcb_get_property(connection, 1, requestor, atoms[Property],
                                                        XCB_GET_PROPERTY_TYPE_ANY, 0, units),
                                       nullptr));
        if (!reply) {
            finish({});
            return;
        }
        const auto length = std::size_t(xcb_get_property_value_length(reply.get()));
        const auto *value = static_cast<const char *>(xcb_get_property_value(reply.get()));
        if (reply->type == atoms[Incr] && !incremental) {
            // The size announced is the least the owner will send.
            uint32_t announced = 0;
            if (reply->format == 32 && length >= sizeof announced)
                std::memcpy(&announced, value, sizeof announced);
            incremental = true;
            if (announced > core::ColourTextByteLimit) {
                turnDown();
                return;
            }
            xcb_flush(connection);
            return;
        }
        if (reply->format != 8 && !(incremental && length == 0)) {
            finish({});
            return;
        }
        if (reply->bytes_after > 0 || length > room) {
            if (!incremental) {
                finish({ClipboardRead::Outcome::TooLong, {}});
                return;
            }
            // Left in place by the read: deleted, it asks for the next piece.
            xcb_delete_property(connection, requestor, atoms[Property]);
            turnDown();
            return;
        }
        if (received.isEmpty())
            encoding = reply->type == XCB_ATOM_STRING ? TextEncoding::Latin1 : TextEncoding::Utf8;
        received.append(value, qsizetype(length));
        if (!incremental || length == 0) {
            finish(readFromBytes(received, encoding));
            return;
        }
        xcb_flush(connection);
    }

    // Too long: said at once, while the rest of the transfer is let through unread.
    void turnDown()
    {
        draining = true;
        received.clear();
        if (!drainDeadline) {
            drainDeadline = new QTimer(this);
            drainDeadline->setSingleShot(true);
            drainDeadline->setInterval(DrainTime);
            QObject::connect(drainDeadline, &QTimer::timeout, this, &X11ClipboardBackEnd::cancel);
        }
        drainDeadline->start();
        xcb_flush(connection);
        emit finished({ClipboardRead::Outcome::TooLong, {}});
    }

    // Each piece deleted unread; the empty one ends the transfer.
    void drainPiece()
    {
        const auto reply =
            Own(xcb_get_property_reply(connection,
                                       xcb_get_property(connection, 0, requestor, atoms[Property],
                                                        XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
                                       nullptr));
        xcb_delete_property(connection, requestor, atoms[Property]);
        xcb_flush(connection);
        if (!reply || reply->bytes_after == 0)
            cancel();
    }

    void finish(const ClipboardRead &read)
    {
        cancel();
        received.clear();
        emit finished(read);
    }

    void finishLater(const ClipboardRead &read)
    {
        QTimer::singleShot(0, this, [this, read] { emit finished(read); });
    }

    xcb_connection_t *connection = nullptr;
    QSocketNotifier *notifier = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    std::array<xcb_atom_t, NameCount> atoms{};

    static constexpr std::chrono::seconds DrainTime{5};
    QTimer *drainDeadline = nullptr;
    bool draining = false;

    // The read under way: none while requestor is none.
    xcb_window_t requestor = XCB_WINDOW_NONE;
    int target = 0;
    bool incremental = false;
    TextEncoding encoding = TextEncoding::Utf8;
    QByteArray received;
};

} // namespace

ClipboardBackEnd *createX11ClipboardBackEnd(QObject *parent)
{
    return new X11ClipboardBackEnd(parent);
}

} // namespace platform
