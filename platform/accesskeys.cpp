// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "accesskeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>

#include <xkbcommon/xkbcommon.h>

#include <memory>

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
bool isNonLatinCharacter(int key)
{
    return key > 0xff && key < Qt::Key_Escape;
}

// Does what Qt does when an access key matches: a menu bar item is triggered, a button
// clicked (with the press shown). The window's own menu bar and buttons are all the
// access keys this program has.
bool activate(QWidget *window, int latin)
{
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(latin)));
    const auto matches = [&](const QString &text) {
        return QKeySequence::mnemonic(text) == wanted;
    };
    for (QMenuBar *bar : window->findChildren<QMenuBar *>()) {
        if (!bar->isVisible() || !bar->isEnabled())
            continue;
        for (QAction *action : bar->actions()) {
            if (action->isVisible() && action->isEnabled() && !action->menu() &&
                matches(action->text())) {
                action->trigger();
                return true;
            }
        }
    }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && button->isEnabled() && matches(button->text())) {
            button->animateClick();
            return true;
        }
    }
    return false;
}

// Does what Qt does when a shortcut matches: the window's enabled action with that key is
// triggered.
bool triggerShortcut(QWidget *window, Qt::KeyboardModifiers modifiers, int latin)
{
    const QKeySequence wanted(QKeyCombination(modifiers, Qt::Key(latin)));
    QList<QAction *> actions = window->actions();
    actions += window->findChildren<QAction *>();
    for (QAction *action : std::as_const(actions)) {
        if (action->isEnabled() && action->shortcuts().contains(wanted)) {
            action->trigger();
            return true;
        }
    }
    return false;
}

class PhysicalAccessKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A key press that no shortcut took reaches the focus window first, then its
        // focus widget: act on the first.
        if (event->type() != QEvent::KeyPress || !watched->isWindowType())
            return false;
        const auto *press = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = press->modifiers() & ~Qt::KeypadModifier;
        const bool accessKey = modifiers == Qt::AltModifier;
        const bool shortcut = modifiers.testFlag(Qt::ControlModifier);
        if ((!accessKey && !shortcut) || !isNonLatinCharacter(press->key()))
            return false;
        // Compiling a keymap takes milliseconds: only once a user needs it, never at start.
        if (!keyboard)
            keyboard = std::make_unique<UsKeyboard>();
        const int latin = keyboard->latinKey(press->nativeScanCode());
        QWidget *window = QApplication::activeWindow();
        if (latin == 0 || !window)
            return false;
        return accessKey ? activate(window, latin) : triggerShortcut(window, modifiers, latin);
    }

private:
    std::unique_ptr<UsKeyboard> keyboard;
};

} // namespace

void takeAccessKeysByPhysicalKey()
{
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && platform != QLatin1String("wayland"))
        return;
    qApp->installEventFilter(new PhysicalAccessKeys(qApp));
}

} // namespace platform
