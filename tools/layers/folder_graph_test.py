#!/usr/bin/env python3
"""Holds folder_graph.py to its faults: each small tree below breaks one rule and must fail
with that rule named; a tree that keeps them all must pass."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import folder_graph  # noqa: E402


def run(files, *flags):
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            path = os.path.join(root, "src", rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = folder_graph.main(["folder_graph.py", root, *flags])
        return code, out.getvalue()


SOUND = {
    "platform/physics/World.h": "#include <box2d/box2d.h>\n",
    "platform/physics/World.cpp": '#include "World.h"\n',
    "platform/backend/sdl/Window.cpp": "#include <SDL.h>\n",
    "platform/scene/Component.h": "#pragma once\n",
    "level-play/GameManager.h": '#include "platform/scene/Component.h"\n',
    "ball/Ball.cpp": '#include "level-play/GameManager.h"\n#include <vector>\n',
}


class FolderGraphTest(unittest.TestCase):
    def test_a_tree_that_goes_one_way_passes(self):
        code, out = run(SOUND)
        self.assertEqual(code, 0, out)
        self.assertIn("ball: level-play (1)", out)

    def test_each_broken_rule_fails_and_is_named(self):
        cases = [
            ("a loop", {"level-play/GameManager.cpp": '#include "ball/Ball.h"\n', "ball/Ball.h": "\n"},
             "loop: ball <-> level-play"),
            ("a reach up a layer", {"persistence/Data.cpp": '#include "screens/Panel.h"\n', "screens/Panel.h": "\n"},
             "persistence reaches up to screens"),
            ("a folder without a layer", {"gadgets/Gadget.cpp": "\n"}, "src/gadgets/ has no layer"),
            ("Box2D in the game", {"elements/Spring.cpp": "#include <box2d/b2_body.h>\n"},
             "src/elements/Spring.cpp sees <box2d/b2_body.h>"),
            ("Box2D through an engine header", {"platform/render/Camera.h": '#include "platform/physics/World.h"\n',
                                                "ball/Camera.cpp": '#include "platform/render/Camera.h"\n'},
             "src/ball/Camera.cpp sees <box2d/box2d.h> through platform/render/Camera.h -> platform/physics/World.h"),
            ("SDL outside its back end", {"platform/ui/Text.cpp": "#include <SDL2/SDL_ttf.h>\n"},
             "src/platform/ui/Text.cpp sees <SDL2/SDL_ttf.h>"),
            ("the current tweens from the game", {"screens/Panel.cpp": "auto* m = TweenManager::Current();\n"},
             "src/screens/Panel.cpp reaches TweenManager::Current"),
        ]
        for name, extra, fault in cases:
            with self.subTest(name):
                code, out = run({**SOUND, **extra})
                self.assertEqual(code, 1, out)
                self.assertIn(fault, out)

    def test_engine_only_judges_only_the_libraries(self):
        looped = {**SOUND, "level-play/GameManager.cpp": '#include "ball/Ball.h"\n', "ball/Ball.h": "\n"}
        self.assertEqual(run(looped, "--engine-only")[0], 0)
        code, out = run({**looped, "ball/Spin.cpp": "#include <box2d/box2d.h>\n"}, "--engine-only")
        self.assertEqual(code, 1, out)
        self.assertNotIn("loop:", out)


if __name__ == "__main__":
    unittest.main()
