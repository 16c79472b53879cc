#!/usr/bin/python3
"""Drives the office's spreadsheet program through its automation bridge, for one external edit.

Started as `CalcDriver.py OFFICE PIPE`: starts OFFICE accepting on the pipe PIPE (an office that
already runs for this user takes the request over) and connects to it. The first line written is
"ready", "absent" when this Python has no automation bridge, or "error<TAB>text" when the office
cannot be reached. Then each line read is one command, fields separated by tabs, and each gets one
answer line, "ok", "ok<TAB>value" or "error<TAB>text":

    open URL PARENT LEFT TOP RIGHT BOTTOM
                                     loads the document into a frame inside the X window PARENT,
                                     or into a window of its own when PARENT is 0 or the office
                                     cannot draw into it; "ok<TAB>1<TAB>inside" or
                                     "ok<TAB>1<TAB>apart", "ok<TAB>0" when it cannot be loaded
    bounds LEFT TOP RIGHT BOTTOM     gives its window that size, and inside PARENT that place
    store                            the document stores itself to its file; "ok<TAB>closed" when
                                     the user has closed it
    close                            closes the document, and the frame made for it inside PARENT
    end                              closes the document it opened, ends the office when no other
                                     document is open, and ends this program

A document that the user has closed himself is no error: "store" and "close" then do nothing.
"""

import os
import subprocess
import sys
import time

CONNECT_SECONDS = 120
# An office that hands the request to one already running ends at once; that one then accepts
# within moments. One that ends otherwise has failed to start.
HANDOVER_SECONDS = 1.5
SIZE_FLAGS = 12  # width and height only: where the window stands is the desktop's choice
PLACE_FLAGS = 15  # inside a window of ours it stands where we say


def answer(*fields):
    texts = (" ".join(str(field).split()) for field in fields)
    sys.stdout.write("\t".join(texts) + "\n")
    sys.stdout.flush()


def uno_name(error):
    """The short name of an automation error's type, such as "DisposedException"."""
    return getattr(error, "typeName", type(error).__name__).split(".")[-1]


def silent_handler(uno, unohelper):
    """An interaction handler that answers every question of a load with its abort, so that a file
    the office cannot read fails the load instead of waiting behind a message box."""
    from com.sun.star.task import XInteractionHandler
    abort = uno.getTypeByName("com.sun.star.task.XInteractionAbort")

    class Silent(unohelper.Base, XInteractionHandler):
        def handle(self, request):
            for continuation in request.getContinuations():
                if continuation.queryInterface(abort) is not None:
                    continuation.select()
                    return

    return Silent()


class Driver:
    def __init__(self, uno, unohelper, context):
        self.uno = uno
        self.handler = silent_handler(uno, unohelper)
        self.manager = context.ServiceManager
        self.context = context
        self.document = None
        self.frame = None
        self.opened = False

    def desktop(self):
        return self.manager.createInstanceWithContext("com.sun.star.frame.Desktop", self.context)

    def embedded_frame(self, parent):
        """A frame of the office inside the X window `parent`; None when the office cannot make
        one there (it draws with a toolkit of another desktop)."""
        from com.sun.star.lang.SystemDependent import SYSTEM_XWINDOW
        toolkit = self.manager.createInstanceWithContext("com.sun.star.awt.Toolkit", self.context)
        try:
            # The window's number goes as a 64-bit integer, which the toolkit takes for an X window.
            peer = self.uno.invoke(toolkit, "createSystemChild", (
                self.uno.Any("hyper", parent), self.uno.ByteSequence(b""), SYSTEM_XWINDOW))
        except Exception:  # the toolkit refuses a foreign parent
            return None
        if peer is None:
            return None
        frame = self.manager.createInstanceWithContext("com.sun.star.frame.Frame", self.context)
        frame.initialize(peer)
        self.desktop().getFrames().append(frame)
        peer.setVisible(True)
        return frame

    def open(self, url, parent, left, top, right, bottom):
        self.close_own()
        self.opened = True
        self.frame = self.embedded_frame(int(parent)) if int(parent) else None
        target = self.frame or self.desktop()
        try:
            handler = self.uno.createUnoStruct("com.sun.star.beans.PropertyValue")
            handler.Name, handler.Value = "InteractionHandler", self.handler
            document = target.loadComponentFromURL(
                url, "_self" if self.frame else "_blank", 0, (handler,))
        except Exception as error:  # the office's IllegalArgumentException or IOException
            if uno_name(error) in ("IllegalArgumentException", "IOException"):
                self.close_frame()
                return "0"
            raise
        if document is None or not hasattr(document, "getSheets"):
            if document is not None:
                document.close(True)
            self.close_frame()
            return "0"
        self.document = document
        controller = document.getCurrentController()
        controller.setPropertyValue("ShowGrid", False)
        self.bounds(left, top, right, bottom)
        if document.getSheets() is None:
            return "0"
        return ("1", "inside" if self.frame else "apart")

    def window(self):
        return self.document.getCurrentController().getFrame().getContainerWindow()

    def bounds(self, left, top, right, bottom):
        if self.alive():
            left, top, right, bottom = int(left), int(top), int(right), int(bottom)
            window = self.window()
            # The office opens its first window maximized; a maximized window keeps its size.
            if getattr(window, "IsMaximized", False):
                window.IsMaximized = False
            window.setPosSize(left, top, right - left, bottom - top,
                              PLACE_FLAGS if self.frame else SIZE_FLAGS)

    def alive(self):
        if self.document is None:
            return False
        try:
            self.document.getCurrentController()
            return True
        except Exception as error:
            if uno_name(error) in ("DisposedException", "RuntimeException"):
                self.document = None
                return False
            raise

    def store(self):
        if not self.alive():
            return "closed"
        self.document.store()
        return None

    def close(self):
        if self.alive():
            self.document.close(True)
        self.document = None
        self.close_frame()

    def close_frame(self):
        """Closes the frame made inside PARENT, which must go before that window does."""
        frame, self.frame = self.frame, None
        if frame is None:
            return
        try:
            frame.close(True)
        except Exception as error:
            # A frame that the office has disposed of already is gone.
            if uno_name(error) not in ("DisposedException", "RuntimeException"):
                raise

    def close_own(self):
        if self.opened:
            self.close()

    def end(self):
        self.close_own()
        if self.opened:
            try:
                desktop = self.desktop()
                if not desktop.getComponents().createEnumeration().hasMoreElements():
                    desktop.terminate()
            except Exception as error:
                # An office that is gone already has nothing left to end.
                if uno_name(error) not in ("DisposedException", "RuntimeException"):
                    raise


def launch(office, pipe):
    # The X11 toolkit of the office can draw its frames into windows of other programs.
    environment = dict(os.environ, SAL_USE_VCLPLUGIN="gen")
    return subprocess.Popen(
        [office, "--nologo", "--norestore", "--nodefault", "--nolockcheck",
         "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % pipe],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        env=environment, start_new_session=True)


def connect(uno, office, pipe):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    url = "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe
    # The office running may be ending just as the request reaches it: one more start then
    # brings up one of its own.
    for launches_left in (1, 0):
        process = launch(office, pipe)
        deadline = time.monotonic() + CONNECT_SECONDS
        ended = False
        while True:
            try:
                return resolver.resolve(url)
            except Exception:
                if not ended and process.poll() is not None:
                    ended = True
                    deadline = min(deadline, time.monotonic() + HANDOVER_SECONDS)
                if time.monotonic() > deadline:
                    if launches_left == 0 or not ended:
                        raise
                    break
                time.sleep(0.2)


def main():
    if len(sys.argv) != 3:
        answer("error", "usage: CalcDriver.py OFFICE PIPE")
        return 2
    try:
        import uno
        import unohelper
    except ImportError:
        answer("absent")
        return 0
    try:
        driver = Driver(uno, unohelper, connect(uno, sys.argv[1], sys.argv[2]))
    except Exception as error:
        answer("error", error)
        return 1
    answer("ready")
    serve(driver, sys.stdin)
    return 0


def serve(driver, lines):
    """Carries out one command of `lines` after another, answering each, up to "end" or the
    end of the input, which ends the driver as "end" does."""
    commands = {"open": driver.open, "bounds": driver.bounds, "store": driver.store,
                "close": driver.close, "end": driver.end}
    for line in lines:
        fields = line.rstrip("\n").split("\t")
        command = commands.get(fields[0])
        try:
            if command is None:
                raise ValueError("unknown command " + fields[0])
            value = command(*fields[1:])
        except Exception as error:
            answer("error", str(error) or type(error).__name__)
            continue
        if value is None:
            answer("ok")
        elif isinstance(value, tuple):
            answer("ok", *value)
        else:
            answer("ok", value)
        if fields[0] == "end":
            return
    driver.end()


if __name__ == "__main__":
    sys.exit(main())
