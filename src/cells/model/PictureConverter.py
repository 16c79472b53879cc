#!/usr/bin/python3
"""Converts a picture that only the office's graphic filters read (an enhanced metafile) into a
PNG file of the picture's own size.

Started as `PictureConverter.py OFFICE PIPE SOURCE TARGET`: starts OFFICE accepting on the pipe
PIPE, as CalcDriver.py beside it does, converts SOURCE into TARGET and ends the office again when
it has no document open. Ends with status 0 when TARGET is written, 3 when this Python has no
automation bridge, and 1 with the reason on the error output otherwise.
"""

import os
import sys
import time

# An office told to end takes a moment to store its profile and go.
END_SECONDS = 10

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))


def file_url(uno, path):
    return uno.systemPathToFileUrl(os.path.abspath(path))


def properties(uno, **values):
    result = []
    for name, value in values.items():
        item = uno.createUnoStruct("com.sun.star.beans.PropertyValue")
        item.Name, item.Value = name, value
        result.append(item)
    return tuple(result)


def convert(uno, context, source, target):
    manager = context.ServiceManager
    provider = manager.createInstanceWithContext("com.sun.star.graphic.GraphicProvider", context)
    graphic = provider.queryGraphic(properties(uno, URL=file_url(uno, source)))
    if graphic is None:
        raise ValueError("метафайл повреждён")
    provider.storeGraphic(graphic, properties(uno, URL=file_url(uno, target), MimeType="image/png"))


def end_office(uno, context, pipe):
    """Ends the office when it has no document open, and waits until it has gone."""
    desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop",
                                                               context)
    try:
        if desktop.getComponents().createEnumeration().hasMoreElements():
            return
        desktop.terminate()
    except Exception:  # an office that is gone already has nothing left to end
        return
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    deadline = time.monotonic() + END_SECONDS
    while time.monotonic() < deadline:
        try:
            resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
        except Exception:
            return
        time.sleep(0.1)


def main():
    if len(sys.argv) != 5:
        sys.stderr.write("usage: PictureConverter.py OFFICE PIPE SOURCE TARGET\n")
        return 2
    try:
        import uno
    except ImportError:
        return 3
    from CalcDriver import connect
    office, pipe, source, target = sys.argv[1:]
    try:
        context = connect(uno, office, pipe)
    except Exception as error:
        sys.stderr.write("офисный пакет не отвечает: %s\n" % error)
        return 1
    try:
        convert(uno, context, source, target)
    except Exception as error:
        sys.stderr.write("%s\n" % (getattr(error, "Message", "") or error))
        return 1
    finally:
        end_office(uno, context, pipe)
    return 0 if os.path.exists(target) else 1


if __name__ == "__main__":
    sys.exit(main())
