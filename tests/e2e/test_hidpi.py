"""At a scale factor of 2 the window is 1072 x 1048 device pixels, its layout scaled with
it: a screenshot is saved for people to look at."""

import os
import tempfile
import unittest

from harness import Display, Program, share


def song_shades(pixels):
    """How many of a black Song caption's pixels are full ink, and how many are shades
    between ink and ground: outlines drawn antialiased have both."""
    greys = [sum(pixel) // 3 for pixel in pixels]
    return sum(1 for g in greys if g < 40), sum(1 for g in greys if 60 <= g < 180)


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
                # The Song face has no strikes at 28 px: its captions are antialiased
                # outlines, sharp (full ink in the middle of the strokes) and smooth.
                ink, shades = song_shades(p.pixels("Label16"))
                print(f"\n运行状态： at scale 2: {ink} pixels of ink, {shades} shades", flush=True)
                self.assertGreater(ink, 150)
                self.assertGreater(shades, 100)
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

    def test_shipped_skin_is_applied_at_every_scale(self):
        """The shipped skin reads in every state at each common scale, so it is applied:
        Start is drawn in the skin's blue and no refusal line is written."""
        for scale in ("1", "1.25", "1.5", "2"):
            with self.subTest(scale=scale), Display("1920x1200x24") as display:
                p = Program(display, environment={"QT_SCALE_FACTOR": scale})
                try:
                    button = p.pixels("Command1")
                    self.assertGreater(share(button, lambda c: c[2] > c[0] + 60), 0.6)
                    self.assertNotIn("is not applied", p.output()[1])
                finally:
                    p.kill()

    def test_title_bar_stays_on_a_small_screen(self):
        """At scale 2 the framed window is taller than a 1280 x 1024 screen: it stands at
        the top, its title bar on the screen, centred across."""
        with Display("1280x1024x24", window_manager=True) as display:
            p = Program(display, environment={"QT_SCALE_FACTOR": "2"})
            try:
                left, right, top, _ = display.frame_extents(p.window)
                self.assertGreater(top, 0, "openbox draws a title bar")
                self.assertEqual(p.top - top, 0, "the frame's top at the screen's top")
                outer_width = p.width + left + right
                self.assertLessEqual(abs(p.left - left - (1280 - outer_width) / 2), 1)
            finally:
                p.kill()


if __name__ == "__main__":
    unittest.main(verbosity=2)
