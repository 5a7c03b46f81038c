#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tintwell developers
# SPDX-License-Identifier: MIT
"""A desktop portal that picks colours the way a broken or hostile one might.

Usage: fakeportal.py MODE_FILE LOG_FILE

Owns org.freedesktop.portal.Desktop on the session bus and offers the Screenshot
interface's version property and PickColor. Each call reads what to do from MODE_FILE:

  good:RRGGBB  answers with that colour, as (ddd)
  clamp        answers with (-1e-4, 1.0001, 0.5): just outside [0, 1], #00FF80 meant
  d dd iii sss yyy
               a colour of that structure instead of (ddd)
  inf nan big  (ddd) with one value infinite, not a number, or 1e300
  args         a Response of the wrong types, (s, i)
  notmap       a Response whose results are no map, (u, as)
  nocolor      a Response with no colour in its results
  code7        a Response with a code no portal sends
  badhandle    PickColor replies with a string, not an object path
  pickerror    PickColor replies with an error
  badversion   the version property is a string
  silent       PickColor replies with its request, which never answers
  release      as silent, then gives its bus name up and stays on the bus
  leave        as silent, then leaves the bus

LOG_FILE gets one line per call: "Get", "PickColor PATH", "Close PATH".
"""

import sys

import dbus
import dbus.lowlevel
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

SERVICE = 'org.freedesktop.portal.Desktop'
DESKTOP = '/org/freedesktop/portal/desktop'
SCREENSHOT = 'org.freedesktop.portal.Screenshot'
REQUEST = 'org.freedesktop.portal.Request'
ANSWER_DELAY_MS = 20

mode_file, log_file = sys.argv[1], sys.argv[2]
dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
loop = GLib.MainLoop()


def log(line):
    with open(log_file, 'a', encoding='utf-8') as out:
        out.write(line + '\n')


def mode():
    with open(mode_file, encoding='utf-8') as source:
        return source.read().strip()


def colour(*values, signature='ddd'):
    return dbus.Struct(values, signature=signature, variant_level=1)


def results(value):
    return dbus.Dictionary({'color': value}, signature='sv')


def answers(how):
    """The Response's signature and arguments for a mode that answers."""
    doubles = {'inf': float('inf'), 'nan': float('nan'), 'big': 1e300}
    if how.startswith('good:'):
        code = int(how[5:], 16)
        rgb = [((code >> shift) & 0xFF) / 255.0 for shift in (16, 8, 0)]
        return 'ua{sv}', [0, results(colour(*rgb))]
    if how == 'clamp':
        return 'ua{sv}', [0, results(colour(-1e-4, 1.0001, 0.5))]
    if how in doubles:
        return 'ua{sv}', [0, results(colour(0.5, doubles[how], 0.5))]
    shapes = {'d': (0.5,), 'dd': (0.5, 0.5), 'iii': (1, 1, 1), 'sss': ('1', '1', '1'),
              'yyy': (255, 255, 255)}
    if how in shapes:
        return 'ua{sv}', [0, results(colour(*shapes[how], signature=how))]
    if how == 'args':
        return 'si', ['0', 0]
    if how == 'notmap':
        return 'uas', [0, ['color']]
    if how == 'nocolor':
        return 'ua{sv}', [0, dbus.Dictionary({'colour': colour(1.0, 1.0, 1.0)}, signature='sv')]
    if how == 'code7':
        return 'ua{sv}', [7, results(colour(1.0, 1.0, 1.0))]
    return None


def respond(path, signature, arguments):
    signal = dbus.lowlevel.SignalMessage(path, REQUEST, 'Response')
    signal.append(*arguments, signature=signature)
    bus.send_message(signal)
    return False


def release():
    bus.release_name(SERVICE)
    return False


class Desktop(dbus.service.Object):
    @dbus.service.method('org.freedesktop.DBus.Properties', in_signature='ss',
                         out_signature='v')
    def Get(self, interface, name):  # noqa: N802 (D-Bus names)
        log('Get')
        if interface != SCREENSHOT or name != 'version':
            raise dbus.exceptions.DBusException(
                'no such property', name='org.freedesktop.DBus.Error.InvalidArgs')
        if mode() == 'badversion':
            return dbus.String('2')
        return dbus.UInt32(2)

    @dbus.service.method(SCREENSHOT, in_signature='sa{sv}', sender_keyword='sender')
    def PickColor(self, parent_window, options, sender):  # noqa: N802
        how = mode()
        token = str(options.get('handle_token', 'none'))
        path = '%s/request/%s/%s' % (DESKTOP, sender[1:].replace('.', '_'), token)
        log('PickColor ' + path)
        if how == 'pickerror':
            raise dbus.exceptions.DBusException('cannot', name='org.freedesktop.portal.Error.Failed')
        if how == 'badhandle':
            return dbus.String(path)
        answer = answers(how)
        if answer:
            GLib.timeout_add(ANSWER_DELAY_MS, respond, path, *answer)
        elif how == 'release':
            GLib.timeout_add(ANSWER_DELAY_MS, release)
        elif how == 'leave':
            GLib.timeout_add(ANSWER_DELAY_MS, loop.quit)
        return dbus.ObjectPath(path)


class Requests(dbus.service.FallbackObject):
    @dbus.service.method(REQUEST, in_signature='', out_signature='', path_keyword='path')
    def Close(self, path):  # noqa: N802
        log('Close ' + path)


Desktop(bus, DESKTOP)
Requests(bus, DESKTOP + '/request')
name = dbus.service.BusName(SERVICE, bus, do_not_queue=True)
log('ready')
loop.run()
