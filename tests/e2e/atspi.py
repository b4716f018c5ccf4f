"""The program read the way a screen reader reads it: over AT-SPI.

AccessibilityBus starts a private D-Bus session bus, on it the accessibility
bus launcher (which starts the accessibility bus), and on that bus the registry
daemon, which lists the accessible applications. Nothing of the desktop the
tests run on is used, and everything started here is stopped on exit, whatever
happened.

    with AccessibilityBus() as bus, Session(program, assets, extra_env=bus.env()) as session:
        session.start()
        app = bus.application("Zembrel V2")
        total = name(find(app, description="Total score"))

pyatspi is imported only once the buses are up, because the library finds the
accessibility bus through the environment when it is first used.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time

from children import dies_with_test, killed_with_test

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
REGISTRY = "/usr/libexec/at-spi2-registryd"

pyatspi = None  # imported by AccessibilityBus.__enter__


def _stop_group(process):
    """Ends a process started in a group of its own, and whatever it started there."""
    if process is None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
    # Helpers the group's leader started may outlive it for a moment.
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def wait_for(condition, timeout, what):
    """condition()'s first true value, polled until timeout seconds have passed."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out waiting for {what}")
        time.sleep(0.05)


class AccessibilityBus:
    def __init__(self):
        self.session_bus = None
        self.launcher = None
        self.registry = None
        self.session_address = None
        self.a11y_address = None
        self.runtime_dir = None
        self.a11y_bus_pid = None
        self.a11y_bus_watcher = None
        self._saved_env = {}

    def env(self):
        """What the program needs in its environment to be read over AT-SPI.

        The program finds the accessibility bus through the session bus, as on a
        desktop; AT_SPI_BUS_ADDRESS, which the reading side here uses, is kept
        from it because Qt then connects without ever joining the registry.
        """
        return {
            "DBUS_SESSION_BUS_ADDRESS": self.session_address,
            "AT_SPI_BUS_ADDRESS": None,
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
        }

    def __enter__(self):
        global pyatspi
        try:
            self._start()
            # Where this process's AT-SPI library looks for the accessibility bus.
            for name, value in (("DBUS_SESSION_BUS_ADDRESS", self.session_address),
                                ("AT_SPI_BUS_ADDRESS", self.a11y_address)):
                self._saved_env[name] = os.environ.get(name)
                os.environ[name] = value
            import pyatspi as module
            pyatspi = module
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start(self):
        # The private session bus, in a process group of its own.
        self.session_bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, start_new_session=True,
            preexec_fn=dies_with_test(), text=True)
        self.session_address = self.session_bus.stdout.readline().strip()
        if not self.session_address:
            raise RuntimeError("the session bus did not start")

        env = {key: value for key, value in os.environ.items()
               if key not in ("DISPLAY", "WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS")}
        env["DBUS_SESSION_BUS_ADDRESS"] = self.session_address
        # The launcher puts the accessibility bus's socket in the runtime folder:
        # a private one, so that runs side by side never share a bus.
        self.runtime_dir = tempfile.mkdtemp(prefix="zembrel-e2e-")
        env["XDG_RUNTIME_DIR"] = self.runtime_dir
        # The launcher starts the accessibility bus and owns org.a11y.Bus on the
        # session bus, where the program looks for it.
        self.launcher = subprocess.Popen(
            [LAUNCHER, "--launch-immediately"], env=env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True,
            preexec_fn=dies_with_test())

        from gi.repository import Gio, GLib
        connection = Gio.DBusConnection.new_for_address_sync(
            self.session_address,
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

        def address():
            if self.launcher.poll() is not None:
                raise RuntimeError(f"{LAUNCHER} ended with code {self.launcher.returncode}")
            try:
                reply = connection.call_sync(
                    "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                    None, GLib.VariantType.new("(s)"), Gio.DBusCallFlags.NO_AUTO_START,
                    2000, None)
            except GLib.Error:
                return None
            return reply.unpack()[0]

        self.a11y_address = wait_for(address, 10, "the accessibility bus")
        connection.close_sync(None)

        # The registry keeps the list of accessible applications. It must own its
        # name before the program starts, or the program's call to join it fails.
        env["AT_SPI_BUS_ADDRESS"] = self.a11y_address
        self.registry = subprocess.Popen(
            [REGISTRY], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True,
            preexec_fn=dies_with_test())
        a11y = Gio.DBusConnection.new_for_address_sync(
            self.a11y_address,
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

        def registry_ready():
            if self.registry.poll() is not None:
                raise RuntimeError(f"{REGISTRY} ended with code {self.registry.returncode}")
            reply = a11y.call_sync(
                "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "NameHasOwner", GLib.Variant("(s)", ("org.a11y.atspi.Registry",)),
                GLib.VariantType.new("(b)"), Gio.DBusCallFlags.NONE, 2000, None)
            return reply.unpack()[0]

        wait_for(registry_ready, 10, "the accessibility registry")
        # The launcher's bus daemon, ended first at the close so that the
        # launcher itself collects it.
        reply = a11y.call_sync(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "GetConnectionUnixProcessID", GLib.Variant("(s)", ("org.freedesktop.DBus",)),
            GLib.VariantType.new("(u)"), Gio.DBusCallFlags.NONE, 2000, None)
        self.a11y_bus_pid = reply.unpack()[0]
        # The launcher's bus is its child, not the test's.
        self.a11y_bus_watcher = killed_with_test(self.a11y_bus_pid)
        a11y.close_sync(None)

    def application(self, window_title, timeout=20.0):
        """The accessible application that shows a frame titled window_title."""
        def look():
            desktop = pyatspi.Registry.getDesktop(0)
            for app in desktop:
                if app is None:
                    continue
                try:
                    for child in app:
                        if child is not None and child.name == window_title:
                            return app
                except Exception:
                    continue
            return None
        return wait_for(look, timeout, f"an accessible application with a window {window_title!r}")

    def __exit__(self, *exc):
        for name, value in self._saved_env.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value
        _stop_group(self.registry)
        if self.a11y_bus_pid and self.launcher.poll() is None:
            try:
                os.kill(self.a11y_bus_pid, signal.SIGTERM)
                self.launcher.wait(timeout=5)  # it ends once its bus has ended
            except (ProcessLookupError, subprocess.TimeoutExpired):
                pass
        _stop_group(self.launcher)
        if self.a11y_bus_watcher is not None:
            self.a11y_bus_watcher.kill()
            self.a11y_bus_watcher.wait()
        if self.session_bus is not None:
            self.session_bus.stdout.close()
        _stop_group(self.session_bus)
        if self.runtime_dir:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)
        return False


def _fresh(accessible):
    """Drops what the library remembers of an object, so that reads ask the program."""
    try:
        accessible.clearCache()
    except Exception:
        pass
    return accessible


def walk(root):
    """root and every object below it, depth first."""
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        yield node
        try:
            children = [node.getChildAtIndex(i) for i in range(node.childCount)]
        except Exception:
            continue
        stack.extend(reversed(children))


def role_of(role_name):
    """The AT-SPI role named as pyatspi's constants are ("push button" is
    ROLE_PUSH_BUTTON). Roles are compared by value: the names the library gives
    change between releases (AT-SPI 2.5x calls a push button "button")."""
    return getattr(pyatspi, "ROLE_" + role_name.upper().replace(" ", "_"))


def find_all(root, name=None, description=None, role=None, description_starts=None):
    """Objects below root whose name, description and role match all given."""
    wanted_role = role_of(role) if role is not None else None
    found = []
    for node in walk(_fresh(root)):
        try:
            if name is not None and node.name != name:
                continue
            if description is not None and node.description != description:
                continue
            if description_starts is not None and not node.description.startswith(description_starts):
                continue
            if wanted_role is not None and node.getRole() != wanted_role:
                continue
        except Exception:
            continue
        found.append(node)
    return found


def find(root, timeout=10.0, **match):
    """The one object below root that matches, once it is there."""
    def look():
        found = find_all(root, **match)
        if len(found) > 1:
            raise AssertionError(f"{len(found)} objects match {match}")
        return found[0] if found else None
    return wait_for(look, timeout, f"an accessible object with {match}")


def name(accessible):
    """The object's accessible name as the program gives it now."""
    return _fresh(accessible).name


def showing(accessible):
    return _fresh(accessible).getState().contains(pyatspi.STATE_SHOWING)


def text(accessible):
    """The whole text of an object that has the Text interface (an edit box)."""
    interface = _fresh(accessible).queryText()
    return interface.getText(0, interface.characterCount)


def extents_on_screen(accessible):
    """The object's box in screen coordinates: x, y, width and height."""
    extents = _fresh(accessible).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x, extents.y, extents.width, extents.height


def centre_on_screen(accessible):
    """The object's centre in screen coordinates.

    Qt answers screen coordinates whatever coordinate type is asked for, so
    the caller places the point in its window itself.
    """
    extents = _fresh(accessible).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2
