// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "accesskeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <xkbcommon/xkbcommon.h>

namespace platform {
namespace {

// The US layout, for the letter a physical key carries there.
class UsKeyboard
{
public:
    UsKeyboard()
    {
        const xkb_rule_names names{nullptr, nullptr, "us", nullptr, nullptr};
        if (context)
            keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
        if (keymap)
            state = xkb_state_new(keymap);
    }
    ~UsKeyboard()
    {
        xkb_state_unref(state);
        xkb_keymap_unref(keymap);
        xkb_context_unref(context);
    }
    UsKeyboard(const UsKeyboard &) = delete;
    UsKeyboard &operator=(const UsKeyboard &) = delete;

    // The letter or digit on the key with this xkb key code, as a Qt key; 0 for others.
    int latinKey(quint32 keyCode) const
    {
        if (!state || keyCode == 0)
            return 0;
        const xkb_keysym_t symbol = xkb_state_key_get_one_sym(state, keyCode);
        if (symbol >= XKB_KEY_a && symbol <= XKB_KEY_z)
            return Qt::Key_A + static_cast<int>(symbol - XKB_KEY_a);
        if (symbol >= XKB_KEY_0 && symbol <= XKB_KEY_9)
            return Qt::Key_0 + static_cast<int>(symbol - XKB_KEY_0);
        return 0;
    }

private:
    xkb_context *context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap *keymap = nullptr;
    xkb_state *state = nullptr;
};

// A letter or other character beyond Latin-1: Cyrillic, Greek, Hebrew, Arabic ...
bool IsNonLatinCharacter(int key)
{
    return key > 0xff && key < Qt::Key_Escape;
}

class PhysicalAccessKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A key press reaches a window first, then its focus widget: act on the first.
        if (event->type() != QEvent::KeyPress || !watched->isWindowType())
            return false;
        const auto *press = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = press->modifiers() & ~Qt::KeypadModifier;
        if (!(modifiers & Qt::AltModifier) ||
            (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) ||
            !IsNonLatinCharacter(press->key()))
            return false;
        const int latin = keyboard.latinKey(press->nativeScanCode());
        if (latin == 0)
            return false;
        // Offered to Qt's own shortcut matching as that key, so every access key and its
        // context work as they do on a Latin layout; taken only where one matched.
        return QWindowSystemInterface::handleShortcutEvent(static_cast<QWindow *>(watched),
                                                           press->timestamp(), latin, modifiers, 0,
                                                           0, 0, QString(QChar(latin).toLower()));
    }

private:
    UsKeyboard keyboard;
};

} // namespace

void TakeAccessKeysByPhysicalKey()
{
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && platform != QLatin1String("wayland"))
        return;
    qApp->installEventFilter(new PhysicalAccessKeys(qApp));
}

} // namespace platform
