#!/usr/bin/python3
"""Tests the lettering contrast check on tiny drawn fixtures: faint words must fail it, readable ones pass."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from unittest import mock

def _font_found():
    if not shutil.which("fc-match"):
        return False
    return "Comfortaa" in subprocess.run(["fc-match", "-f", "%{family}", "Comfortaa:bold"],
                                         capture_output=True, text=True).stdout


try:
    import numpy as np
    from PIL import Image
    if not shutil.which("rsvg-convert") or not _font_found():
        raise ImportError
except ImportError:   # the same packages as tools/assets/generate; 77 tells CTest the test is skipped
    print("test_contrast: install the packages in scripts/packages-generators.txt first", file=sys.stderr)
    sys.exit(77)

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import contrast  # noqa: E402
import generate  # noqa: E402
import screens  # noqa: E402

# A 200 x 44 band like the picture buttons', with one word over it. The ground may split into a left
# and a right half of different colours.
FIXTURE = """<svg xmlns="http://www.w3.org/2000/svg" width="200" height="44" viewBox="0 0 200 44">
  <rect width="100" height="44" fill="{left}"/><rect x="100" width="100" height="44" fill="{right}"/>
  <g font-family="Comfortaa" font-weight="bold" font-size="30" text-anchor="middle">
    <text class="{cls}" x="100" y="33" fill="{fill}" stroke="{stroke}" stroke-width="{width}"
          stroke-linejoin="round" paint-order="stroke">Main Menu</text>
  </g>
</svg>"""


def fixture_files(directory, **svg):
    """The fixture drawn as the generator draws a picture, at both scales, as {path: bytes}."""
    fields = dict(cls="letters", stroke="none", width=0, right=svg.get("left"))
    fields.update(svg)
    with open(os.path.join(directory, "fixture.svg"), "w", encoding="utf-8") as f:
        f.write(FIXTURE.format(**fields))
    cache = {}
    return {f"screens/fixture{suffix}.jpg": screens.jpeg_bytes(screens.render_screen("fixture", scale, cache))
            for scale, suffix in ((1, ""), (2, "@2x"))}


class LetteringCheck(unittest.TestCase):
    def setUp(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        self.dir = tmp.name
        fixture_only = {"SVG": self.dir, "SCREENS": {"fixture": (200, 44, None, "fixture.svg")},
                        "SHOWN_IN": {}, "WRITTEN_OVER": {}}
        for name, value in fixture_only.items():
            patcher = mock.patch.object(screens, name, value)
            patcher.start()
            self.addCleanup(patcher.stop)

    def test_words_below_their_ratio_fail_the_generator(self):
        # (case, drawing, passes)
        cases = [
            ("light pink on the pale band", dict(fill="#ff86c2", left="#e6ecf6"), False),
            # A hairline outline marks the edge but is not a ground: the fill must stand out beyond it.
            ("light pink saved only by a thin outline", dict(fill="#ff86c2", left="#e6ecf6",
                                                           stroke="#3a1538", width=3.6), False),
            ("deep pink on the pale band", dict(fill="#a41262", left="#f0f4fa"), True),
            ("deep pink in a thin dark outline", dict(fill="#a41262", left="#f0f4fa",
                                                     stroke="#3e0b30", width=3.4), True),
            # An outline as wide as the measured reach is the ground the letters are read against.
            ("light pink in a solid dark outline", dict(fill="#ff86c2", left="#e6ecf6",
                                                      stroke="#3a1538", width=9), True),
            # Fine against the mean of the two halves, too faint over the grey one.
            ("one half of the ground too close", dict(fill="#ffffff", left="#000000", right="#959595"), False),
            ("a headline needs 3 : 1, not 4.5", dict(fill="#e43a8e", left="#ffffff", cls="letters large"), True),
            ("ordinary words at the headline's colours", dict(fill="#e43a8e", left="#ffffff"), False),
        ]
        for case, drawing, passes in cases:
            with self.subTest(case):
                files = fixture_files(self.dir, **drawing)
                faint = generate.faint_words(files)
                self.assertEqual(faint == [], passes, faint)
                if not passes:
                    self.assertIn("'Main Menu'", faint[0])
                    with self.assertRaisesRegex(AssertionError, "too faint"):
                        generate.check_contrast(files)

    def test_text_written_over_a_picture(self):
        files = fixture_files(self.dir, fill="#000000", left="#ffffff", right="#6060a0")
        over = {"the address": ("fixture", (2, 1, 24, 8), (0, 0, 255))}
        with mock.patch.object(screens, "WRITTEN_OVER", over):
            self.assertEqual([w for w in generate.faint_words(files) if "address" in w], [])
            over["the address"] = ("fixture", (176, 1, 22, 8), (0, 0, 255))
            self.assertRegex(" ".join(generate.faint_words(files)), r"'the address' 1\.\d+ : 1")

    def test_ratio_formula(self):
        for a, b, expected in [((0, 0, 0), (255, 255, 255), 21.0), ((0, 0, 255), (255, 255, 255), 8.59),
                               ((255, 255, 255), (118, 118, 118), 4.54), ((200, 30, 120), (200, 30, 120), 1.0)]:
            got = contrast.ratio(contrast.luminance(a), contrast.luminance(b))
            self.assertAlmostEqual(got, expected, places=2, msg=(a, b))

    def test_a_word_that_covers_nothing_is_an_error(self):
        blank = Image.new("RGB", (20, 20), (255, 255, 255))
        with self.assertRaisesRegex(ValueError, "covers no pixel"):
            contrast.word_ratio(blank, np.zeros((20, 20), np.uint8), 2)


if __name__ == "__main__":
    unittest.main()
