"""Each input-check message comes up as its own window titled 提示, with the error text and
one OK button, and closes with that button."""

import unittest

from harness import Display, Program, wait_for, walk


class InputCheckTest(unittest.TestCase):
    def test_each_message_box(self):
        with Display() as display:
            p = Program(display)
            try:
                self.expect(p, "请先填写公众号")  # every box at its initial text
                p.type_into("t1", "gh_1234")
                p.click("t2")  # entering t2 empties it
                self.expect(p, "请先填写活动网址")
                p.type_into("t2", "HTTP://example.invalid")
                self.expect(p, "活动网址以http开头")
                p.type_into("t2", "see http://example.invalid")
                p.click("t3")
                self.expect(p, "请先填写投票对象名称")
                p.type_into("t3", "option")
                p.type_into("t4", "31", select_all=True)
                self.expect(p, "投票间隔为1～30数字")
                # The texts stay as typed.
                self.assertEqual(p.text("t1"), "gh_1234")
                self.assertEqual(p.text("t4"), "31")
                self.assertEqual(p.text("Label11"), "00:00:00")  # no run started
            finally:
                p.kill()

    def expect(self, p, message):
        p.click("Command1")
        box = wait_for(p.message_box, 20, what=f"the box for {message}")
        self.assertTrue(display_window(p, "提示"), "the box is its own top-level window")
        texts = [node.name for node in walk(box) if node.getRoleName() == "label"]
        self.assertIn(message, texts)
        buttons = [node for node in walk(box) if node.getRoleName() == "push button"]
        self.assertEqual(len(buttons), 1)
        buttons[0].queryAction().doAction(0)
        wait_for(
            lambda: p.message_box() is None and not display_window(p, "提示"),
            20,
            what="the box to close",
        )


def display_window(p, title):
    return p.display.xdotool("search", "--name", f"^{title}$")


if __name__ == "__main__":
    unittest.main(verbosity=2)
