"""The helper's line protocol, with a stand-in for the office."""

import contextlib
import io
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "src", "templates"))
import CalcDriver  # noqa: E402


class Office:
    """Records the calls; `fail` makes a command raise with that text."""

    def __init__(self, fail=None):
        self.calls = []
        self.fail = fail or {}

    def __getattr__(self, name):
        def call(*arguments):
            self.calls.append((name, arguments))
            if name in self.fail:
                raise RuntimeError(self.fail[name])
            return ("1", "inside") if name == "open" else None
        return call


def serve(office, *lines):
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        CalcDriver.serve(office, [line + "\n" for line in lines])
    return out.getvalue().splitlines()


class ProtocolTest(unittest.TestCase):
    def test_each_command_gets_one_answer_and_end_stops(self):
        office = Office()
        answers = serve(office, "open\tfile:///tmp/a%20b.xls\t4194305\t0\t0\t640\t480",
                        "bounds\t0\t0\t800\t600", "store", "close", "end", "store")
        self.assertEqual(answers, ["ok\t1\tinside", "ok", "ok", "ok", "ok"])
        self.assertEqual(office.calls[0],
                         ("open", ("file:///tmp/a%20b.xls", "4194305", "0", "0", "640", "480")))
        self.assertEqual([name for name, _ in office.calls], ["open", "bounds", "store", "close", "end"])

    def test_an_error_is_one_line_and_the_next_command_still_runs(self):
        office = Office(fail={"store": "cannot\nstore\there"})
        answers = serve(office, "store", "frobnicate", "close", "end")
        self.assertEqual(answers, ["error\tcannot store here", "error\tunknown command frobnicate",
                                   "ok", "ok"])

    def test_the_end_of_the_input_ends_the_office_as_end_does(self):
        office = Office()
        self.assertEqual(serve(office, "store"), ["ok"])
        self.assertEqual([name for name, _ in office.calls], ["store", "end"])


if __name__ == "__main__":
    unittest.main()
