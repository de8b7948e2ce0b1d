"""At a scale factor of 2 the window is 1072 x 1048 device pixels, its layout scaled with
it: a screenshot is saved for people to look at."""

import os
import tempfile
import unittest

from harness import Display, Program, share


class HiDpiTest(unittest.TestCase):
    def test_window_at_scale_factor_2(self):
        with Display("1920x1200x24") as display:
            p = Program(display, environment={"QT_SCALE_FACTOR": "2"})
            try:
                self.assertEqual((p.width, p.height), (1072, 1048))
                self.assertEqual((p.left, p.top), (960 - 536, 600 - 524))
                # Controls sit at twice their positions, at twice their sizes: the skinned
                # Start button fills its doubled box.
                self.assertEqual(p.node("Command1").name, "开 始")
                button = p.pixels("Command1")
                self.assertGreater(share(button, lambda c: c[2] > c[0] + 60), 0.6)
                # The contact picture fills its 174 px box: no white margin.
                picture = display.pixels(p.left + 2 * 424, p.top + 2 * 416, 174, 174)
                self.assertLess(share(picture, lambda c: c == (255, 255, 255)), 0.9)
                folder = os.environ.get("ZEMBRAC_SCREENSHOTS", tempfile.gettempdir())
                os.makedirs(folder, exist_ok=True)
                path = os.path.join(folder, "window-scale-2.png")
                display.save_screenshot(path)
                print(f"\nscreenshot at scale factor 2: {path}", flush=True)
            finally:
                p.kill()


if __name__ == "__main__":
    unittest.main(verbosity=2)
