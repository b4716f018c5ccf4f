"""A private X server with the program running in it, for end-to-end tests.

The server is Xvfb on a display number it picks itself; the program starts in
its asset folder, as it would from its desktop entry. A window manager can run
in it too, with its default settings. Everything is stopped on exit, whatever
happened.
"""

import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display, error, protocol

import layout
from children import dies_with_test


class Session:
    def __init__(self, program, asset_dir, width=1600, height=900, extra_env=None,
                 window_manager=None):
        self.program = program
        self.asset_dir = asset_dir
        self.extra_env = dict(extra_env or {})
        self.size = (width, height)
        self.window_manager = window_manager
        self.xvfb = None
        self.wm = None
        self.wm_home = None
        self.app = None
        self.display_name = None
        self.dpy = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{self.size[0]}x{self.size[1]}x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=dies_with_test())
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display_name = f":{number}"
        self.dpy = display.Display(self.display_name)
        if self.window_manager:
            try:
                self._start_window_manager()
            except BaseException:
                self.__exit__(None, None, None)
                raise
        return self

    def _start_window_manager(self):
        """Starts the window manager and waits until it manages the screen."""
        # A private home, so that none of the user's settings apply and
        # nothing is written into the user's folders.
        self.wm_home = tempfile.mkdtemp(prefix="zembrel-wm-")
        env = dict(os.environ, DISPLAY=self.display_name, HOME=self.wm_home,
                   XDG_CONFIG_HOME=os.path.join(self.wm_home, "config"),
                   XDG_CACHE_HOME=os.path.join(self.wm_home, "cache"),
                   XDG_DATA_HOME=os.path.join(self.wm_home, "data"))
        self.wm = subprocess.Popen([self.window_manager, "--sm-disable"], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   preexec_fn=dies_with_test())
        check_atom = self.dpy.intern_atom("_NET_SUPPORTING_WM_CHECK")
        root = self.dpy.screen().root
        deadline = time.monotonic() + 20
        while root.get_full_property(check_atom, X.AnyPropertyType) is None:
            if self.wm.poll() is not None:
                raise RuntimeError(f"{self.window_manager} ended with code {self.wm.returncode}")
            if time.monotonic() > deadline:
                raise TimeoutError(f"{self.window_manager} did not take the screen")
            time.sleep(0.05)

    def env(self):
        """The program's environment; extra_env adds to it, and a value of None removes."""
        env = dict(os.environ)
        env["DISPLAY"] = self.display_name
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("WAYLAND_DISPLAY", None)
        for name, value in self.extra_env.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        return env

    def start(self):
        self.app = subprocess.Popen([self.program], cwd=self.asset_dir, env=self.env(),
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                    preexec_fn=dies_with_test())
        return self.app

    def find_window(self, title, timeout=20.0):
        """The top-level window whose title is exactly title, once it is mapped."""
        deadline = time.monotonic() + timeout
        net_wm_name = self.dpy.intern_atom("_NET_WM_NAME")
        utf8 = self.dpy.intern_atom("UTF8_STRING")
        while time.monotonic() < deadline:
            for window in self._top_level_windows():
                try:
                    prop = window.get_full_property(net_wm_name, utf8)
                    name = prop.value.decode() if prop else window.get_wm_name()
                    viewable = window.get_attributes().map_state == X.IsViewable
                except (error.BadWindow, error.BadDrawable):
                    # Listed, then gone before it was looked at: a program's
                    # short-lived windows come and go as it starts.
                    continue
                if name == title and viewable:
                    return window
            if self.app and self.app.poll() is not None:
                raise RuntimeError(f"the program ended early with code {self.app.returncode}")
            time.sleep(0.1)
        raise TimeoutError(f"no window titled {title!r}")

    def _top_level_windows(self):
        """The root's children and, under a window manager, the windows it frames."""
        root = self.dpy.screen().root
        windows = list(root.query_tree().children)
        managed = root.get_full_property(self.dpy.intern_atom("_NET_CLIENT_LIST"),
                                         X.AnyPropertyType)
        if managed:
            windows += [self.dpy.create_resource_object("window", wid) for wid in managed.value]
        return windows

    def close(self, window):
        """Asks the window to close, as a window manager's close button does."""
        protocols = self.dpy.intern_atom("WM_PROTOCOLS")
        delete = self.dpy.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(
            window=window, client_type=protocols,
            data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event)
        self.dpy.flush()

    def end(self, window):
        """Closes the window, as a window manager's close button does, and checks
        that the program then ends with code 0."""
        self.close(window)
        code = self.app.wait(timeout=20)
        check(code == 0, f"exit code {code}")

    def __exit__(self, *exc):
        if self.app and self.app.poll() is None:
            self.app.kill()
            self.app.wait()
        if self.wm and self.wm.poll() is None:
            self.wm.terminate()
            try:
                self.wm.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.wm.kill()
                self.wm.wait()
        if self.wm_home:
            shutil.rmtree(self.wm_home, ignore_errors=True)
        if self.dpy:
            self.dpy.close()
        if self.xvfb:
            self.xvfb.kill()
            self.xvfb.wait()
        return False


def caret_box(window_width):
    """The caret's box in a window shown at window_width, scaled or not.

    The pre-password field's caret blinks while it has the focus: its box is
    left out when telling whether the window's picture changed.
    """
    layout_width = layout.form_size()[0]
    scale = window_width / layout_width if window_width >= layout_width * 0.25 else 1
    x, y, width, height = layout.box("Edit1")
    return (int(x * scale), int(y * scale), int(width * scale) + 2, int(height * scale) + 2)


def window_digest(window):
    """A digest of the window's picture as the X server holds it."""
    geometry = window.get_geometry()
    image = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
    pixels = bytearray(image.data)
    stride = len(pixels) // geometry.height
    x, y, width, height = caret_box(geometry.width)
    if x + width <= geometry.width and y + height <= geometry.height:
        for row in range(y, y + height):
            at = row * stride + x * 4
            pixels[at:at + width * 4] = bytes(width * 4)
    return hashlib.sha1(pixels).digest()


def wait_until_still(window, quiet=1.5, timeout=30.0):
    """Returns once the window's picture has stayed the same for quiet seconds."""
    last, changed = None, time.monotonic()
    deadline = changed + timeout
    while time.monotonic() < deadline:
        digest = window_digest(window)
        if digest != last:
            last, changed = digest, time.monotonic()
        elif time.monotonic() - changed >= quiet:
            return
        time.sleep(0.05)
    raise TimeoutError("the window kept changing")


def pull_without_error_box(session, window):
    """Clicks the lever and waits out the pull: a picture or sound it could not
    open would show the error box, a window titled "Zembrel"."""
    x, y = layout.centre("Image2")
    subprocess.run(["xdotool", "mousemove", "--window", str(window.id), str(x), str(y),
                    "click", "1"], env=session.env(), check=True, timeout=20)
    wait_until_still(window)
    try:
        session.find_window("Zembrel", timeout=0.5)
        check(False, "the pull ended in the error box")
    except TimeoutError:
        pass


def check(condition, message):
    if not condition:
        print(f"FAIL: {message}", file=sys.stderr)
        sys.exit(1)
