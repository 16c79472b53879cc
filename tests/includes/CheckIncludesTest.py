"""The include checker on a small tree: each wrong include is found, and the right ones pass."""

import importlib.machinery
import importlib.util
import os
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
_loader = importlib.machinery.SourceFileLoader("check_includes", os.path.join(HERE, "check-includes"))
_spec = importlib.util.spec_from_loader("check_includes", _loader)
checker = importlib.util.module_from_spec(_spec)
_loader.exec_module(checker)

ARCHITECTURE = """# Architecture

Dependencies point one way: `base` ← `layer` ← the programs. Deliverables meet only through the
headers of `base/api`. Nothing includes
`host/`: its objects are reached by class identifier.

| Folder | Target | What it holds |
|---|---|---|
| `base/core` | `core` (model) | text |
| `base/ui` | `ui` | dialogs |
| `base/api` | headers only | interfaces |
| `layer` | `layer`, plug-in `Layer` | a layer that is also a plug-in |
| `one/model` | `onemodel` (model) | the first program's model |
| `one` | `one`, program `One` | the first program |
| `two`, `two/more` | `two`, plug-in `Two` | a plug-in in two folders |
| `prog` | program `Prog` | a program without a library |
| `host/a` | `hosta`, plug-in `A` | a host object |
| `host/b` | `hostb` (model) | a host model |
"""

FOLDERS = {
    "base/core": "tessara_library(core MODEL LINK Qt6::Core)",
    "base/ui": "tessara_library(ui LINK core)",
    "layer": "tessara_library(layer LINK ui)\ntessara_plugin(Layer LINK layer)",
    "one/model": "tessara_library(onemodel MODEL LINK core)",
    "one": "tessara_library(one\n    LINK onemodel layer)\ntessara_program(One LINK one NEEDS Two)",
    "two": "tessara_library(two LINK layer onemodel)",
    "two/more": "tessara_library(twomore LINK two)",
    "prog": "tessara_program(Prog LINK ui)",
    "host/a": "tessara_library(hosta LINK hostb ui)",
    "host/b": "tessara_library(hostb MODEL LINK core)",
}

# The file that includes, what it includes, and a part of the complaint (None: none).
CASES = [
    ("one/model/M.cpp", '"base/core/X.h"', None),
    ("one/model/M.cpp", "<QString>", None),
    ("one/model/M.cpp", '"base/ui/X.h"', "a model includes a widget library (ui)"),
    ("one/model/M.cpp", "<QWidget>", "a model includes a Qt Widgets header"),
    ("one/model/M.cpp", "<QtWidgets/QDialog>", "a model includes a Qt Widgets header"),
    ("base/core/M.cpp", '"base/core/X.h"', None),
    ("base/ui/M.cpp", '"layer/X.h"', "src/base/ui does not link layer"),
    ("one/M.cpp", '"prog/X.h"', "a program's own header"),
    ("one/M.cpp", '"one/model/X.h"', None),
    ("one/M.cpp", '"layer/X.h"', None),
    ("one/M.cpp", '"base/api/X.h"', None),
    ("two/M.cpp", '"one/model/X.h"', "another deliverable's header (one)"),
    ("two/more/M.cpp", '"two/X.h"', None),
    ("two/M.cpp", '"base/ui/X.h"', None),
    ("layer/M.cpp", '"host/b/X.h"', "nothing outside host/ includes it"),
    ("host/a/M.cpp", '"host/b/X.h"', None),
    ("one/M.cpp", '"one/Missing.h"', None),
]


class CheckIncludes(unittest.TestCase):
    def make_tree(self, root, extra=None):
        os.makedirs(os.path.join(root, "docs"))
        with open(os.path.join(root, "docs", "architecture.md"), "w", encoding="utf-8") as file:
            file.write(ARCHITECTURE)
        for folder, calls in {**FOLDERS, **(extra or {})}.items():
            path = os.path.join(root, "src", folder)
            os.makedirs(path, exist_ok=True)
            with open(os.path.join(path, "CMakeLists.txt"), "w") as file:
                file.write(calls + "\n")
            with open(os.path.join(path, "X.h"), "w") as file:
                file.write("#pragma once\n")
        os.makedirs(os.path.join(root, "src", "base", "api"))
        with open(os.path.join(root, "src", "base", "api", "X.h"), "w") as file:
            file.write('#pragma once\n#include "base/core/X.h"\n')
        widgets = os.path.join(root, "QtWidgets")
        os.makedirs(widgets)
        for name in ("QWidget", "QDialog"):
            open(os.path.join(widgets, name), "w").close()
        return widgets

    def test_a_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            widgets = self.make_tree(root)
            self.assertEqual(checker.check(root, widgets), [])

    def test_each_include(self):
        for path, header, complaint in CASES:
            with self.subTest(path=path, header=header), tempfile.TemporaryDirectory() as root:
                widgets = self.make_tree(root)
                with open(os.path.join(root, "src", path), "w") as file:
                    file.write(f"#include {header}\n")
                problems = checker.check(root, widgets)
                if complaint is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertTrue(problems and all(f"src/{path}" in p for p in problems), problems)
                    self.assertTrue(any(complaint in p for p in problems), problems)

    def test_a_folder_without_a_row_is_named(self):
        with tempfile.TemporaryDirectory() as root:
            widgets = self.make_tree(root, {"three": "tessara_library(three LINK core)"})
            self.assertEqual(
                checker.check(root, widgets),
                ["src/three: the folder has no row in docs/architecture.md"],
            )


if __name__ == "__main__":
    unittest.main()
