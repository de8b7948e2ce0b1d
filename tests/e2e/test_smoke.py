"""A person's first use of the program, whole, in one run: the window where it belongs in
the shipped skin, the 提示 box for empty inputs, one vote counted, then Exit; and the skin
checker beside it, on the shipped skin. The run a cross-built program gets under its
emulator, where the other end-to-end tests are the native build's."""

import os
import subprocess
import time
import unittest

from harness import Display, Program, emulated, share, wait_for, walk

# An emulated program is several times slower than a native one: generous waits.
SLOW = 120


class SmokeTest(unittest.TestCase):
    def test_first_use(self):
        with Display("1280x1024x24") as display:
            p = Program(display)
            try:
                self.check_window(p)
                self.check_message_box(p)
                self.check_a_vote(p)
                self.check_exit(p)
            finally:
                p.kill()

    def test_skin_checker_applies_the_shipped_skin(self):
        folder = os.path.dirname(os.path.abspath(os.environ["ZEMBRAC_EXECUTABLE"]))
        checked = subprocess.run(
            emulated([os.path.join(folder, "zembrac-skincheck"), os.path.join(folder, "abc.she")]),
            capture_output=True,
            text=True,
            timeout=SLOW,
        )
        self.assertEqual(checked.returncode, 0, checked.stderr)
        self.assertEqual(
            checked.stdout.splitlines()[-1],
            "zembrac-skincheck: the skin abc.she would be applied: "
            "every caption reads in every state",
        )

    def check_window(self, p):
        self.assertEqual((p.width, p.height), (536, 524))
        self.assertEqual((p.left, p.top), (640 - 268, 512 - 262), "centred, no frame")
        # Start drawn in the skin's blue, and no refusal line.
        wait_for(
            lambda: share(p.pixels("Command1"), lambda c: c[2] > c[0] + 60) > 0.6,
            SLOW,
            what="Start in the skin's blue",
        )
        self.assertNotIn("is not applied", p.output()[1])
        folder = os.environ.get("ZEMBRAC_SCREENSHOTS")
        if folder:
            os.makedirs(folder, exist_ok=True)
            path = os.path.join(folder, "smoke-window.png")
            p.display.save_screenshot(path)
            print(f"\nscreenshot of the window: {path}", flush=True)

    def check_message_box(self, p):
        p.click("Command1")
        box = wait_for(p.message_box, SLOW, what="the 提示 box")
        texts = [node.name for node in walk(box) if node.getRoleName() == "label"]
        self.assertIn("请先填写公众号", texts)
        buttons = [node for node in walk(box) if node.getRoleName() == "push button"]
        self.assertEqual([button.name for button in buttons], ["确定"])
        buttons[0].queryAction().doAction(0)
        wait_for(lambda: p.message_box() is None, SLOW, what="the box to close")

    def check_a_vote(self, p):
        p.fill_valid_inputs("1")
        p.click("Command1")
        wait_for(lambda: p.text("Label9") == "1", SLOW, what="the first vote")

    def check_exit(self, p):
        p.click("Command3")
        clicked = time.monotonic()
        wait_for(lambda: p.process.poll() is not None, SLOW, what="the program to end")
        print(f"program ended {time.monotonic() - clicked:.2f} s after Exit", flush=True)
        self.assertEqual(p.process.returncode, 0)
        self.assertEqual(p.output(), ["", ""])


if __name__ == "__main__":
    unittest.main(verbosity=2)
