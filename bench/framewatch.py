"""When a program's first complete frame reaches an X display: the X Damage extension
reports every change to the screen's contents, and the frame is complete at the last
change before the screen stays still. Talks to libX11 and libXdamage through ctypes, so
it needs no package beyond the X libraries every Qt program here already loads."""

import ctypes
import select
import time

# XDamageReportRawRectangles: an event for every change, none to acknowledge.
_REPORT_RAW_RECTANGLES = 0
_DAMAGE_NOTIFY = 0


class _Event(ctypes.Structure):
    # XEvent is a union as large as 24 longs; only its type is read here.
    _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]


class DamageWatch:
    """Every change to the contents of one display's root window, its children included."""

    def __init__(self, display_name):
        self._x11 = ctypes.CDLL("libX11.so.6")
        damage = ctypes.CDLL("libXdamage.so.1")
        self._x11.XOpenDisplay.restype = ctypes.c_void_p
        self._x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self._x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self._x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        for name in ("XPending", "XConnectionNumber", "XFlush", "XCloseDisplay"):
            getattr(self._x11, name).argtypes = [ctypes.c_void_p]
        self._x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
        damage.XDamageQueryExtension.argtypes = [
            ctypes.c_void_p,
            ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_int),
        ]
        damage.XDamageCreate.restype = ctypes.c_ulong
        damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]

        self._display = self._x11.XOpenDisplay(display_name.encode())
        if not self._display:
            raise RuntimeError(f"cannot open the display {display_name}")
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not damage.XDamageQueryExtension(
            self._display, ctypes.byref(event_base), ctypes.byref(error_base)
        ):
            raise RuntimeError(f"the display {display_name} has no Damage extension")
        self._notify = event_base.value + _DAMAGE_NOTIFY
        root = self._x11.XDefaultRootWindow(self._display)
        damage.XDamageCreate(self._display, root, _REPORT_RAW_RECTANGLES)
        self._x11.XFlush(self._display)
        self._fd = self._x11.XConnectionNumber(self._display)

    def close(self):
        self._x11.XCloseDisplay(self._display)

    def _drain(self):
        """Reads what has arrived; the time now if any of it was a change, else None."""
        changed = None
        event = _Event()
        while self._x11.XPending(self._display):
            self._x11.XNextEvent(self._display, ctypes.byref(event))
            if event.type == self._notify:
                changed = time.monotonic()
        return changed

    def forget(self):
        """Drops the changes reported so far."""
        self._drain()

    def last_change(self, quiet, timeout):
        """Waits until the screen has changed and then stayed still for `quiet` seconds;
        the monotonic time of its last change. Raises after `timeout` seconds without
        that."""
        deadline = time.monotonic() + timeout
        last = None
        while True:
            changed = self._drain()
            if changed is not None:
                last = changed
            now = time.monotonic()
            if last is not None and now - last >= quiet:
                return last
            if now >= deadline:
                raise RuntimeError("the screen never stayed still")
            wait = quiet - (now - last) if last is not None else deadline - now
            select.select([self._fd], [], [], min(wait, deadline - now))
