#!/usr/bin/python3
"""Converts a picture that only the office's graphic filters read (an enhanced metafile) into a
PNG file of the picture's own size.

Started as `PictureConverter.py OFFICE PROFILE SOURCE TARGET`: starts OFFICE headless with the
user profile in the folder PROFILE, a profile of its own so that it never hands the work to an
office that the user has open, converts SOURCE into TARGET and ends the office again. Ends with
status 0 when TARGET is written, 3 when this Python has no automation bridge, and 1 with the
reason on the error output otherwise.
"""

import os
import subprocess
import sys
import time
import uuid

# The first start with a new profile builds it, which takes a while.
CONNECT_SECONDS = 120
END_SECONDS = 10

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


def connect(uno, office, profile, pipe):
    """Starts the office and connects to it; gives the context and the office's process."""
    process = subprocess.Popen(
        [office, "--headless", "--invisible", "--nologo", "--norestore", "--nodefault",
         "--nolockcheck", "-env:UserInstallation=" + uno.systemPathToFileUrl(profile),
         "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % pipe],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        start_new_session=True)
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    url = "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe
    deadline = time.monotonic() + CONNECT_SECONDS
    while True:
        try:
            return resolver.resolve(url), process
        except Exception:
            if process.poll() is not None or time.monotonic() > deadline:
                process.kill()
                raise
            time.sleep(0.1)


def end_office(context, process):
    """Ends the office and waits until it has stored its profile and gone."""
    try:
        context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop",
                                                         context).terminate()
    except Exception:  # an office that is gone already has nothing left to end
        pass
    try:
        process.wait(END_SECONDS)
    except subprocess.TimeoutExpired:
        process.kill()


def main():
    if len(sys.argv) != 5:
        sys.stderr.write("usage: PictureConverter.py OFFICE PROFILE SOURCE TARGET\n")
        return 2
    try:
        import uno
    except ImportError:
        return 3
    office, profile, source, target = sys.argv[1:]
    pipe = "tessara-picture-" + uuid.uuid4().hex
    try:
        context, process = connect(uno, office, os.path.abspath(profile), pipe)
    except Exception as error:
        sys.stderr.write("офисный пакет не отвечает: %s\n" % error)
        return 1
    try:
        convert(uno, context, source, target)
    except Exception as error:
        sys.stderr.write("%s\n" % (getattr(error, "Message", "") or error))
        return 1
    finally:
        end_office(context, process)
    return 0 if os.path.exists(target) else 1


if __name__ == "__main__":
    sys.exit(main())
