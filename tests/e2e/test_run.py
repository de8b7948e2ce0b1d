"""A run with the interval at 1 s, watched from outside: addresses, status lines and their
colours, the bar, the pictures, the counter and the clock; then Stop, and Start again.

With 1 s waits the bar (99 ticks of 10 ms) often finishes just after the first wait, so the
vote's picture replaces the loading picture at once. From the third cycle on the test
types an interval of 2 into the running window, so the loading picture stays up for a
whole second wait."""

import re
import time
import unittest

from harness import (
    LOADING_BLUE,
    VOTE_GREEN,
    Display,
    Program,
    is_blue,
    is_green,
    is_red,
    near,
    share,
    wait_for,
)

LOADING = "正在加载活动页面..."
CONNECTING = "正在连接公众号..."
PAUSED = "暂停中..."
ADDRESS = re.compile(r"^(0|[1-9][0-9]{0,2})(\.(0|[1-9][0-9]{0,2})){3}$")
CLOCK = re.compile(r"^0:0:([1-9][0-9]?)$")


def picture_in(pixels):
    """Which of the two pictures the pane shows, by their accent colours."""
    confirmed = share(pixels, near(VOTE_GREEN))
    loading = share(pixels, near(LOADING_BLUE))
    if confirmed > 0.01:
        return "ua/22.png"
    if loading > 0.002:
        return "ua/12.png"
    if all(p == (255, 255, 255) for p in pixels):
        return "blank"
    return "other"


class RunTest(unittest.TestCase):
    def test_four_cycles_then_stop(self):
        with Display() as display:
            p = Program(display)
            try:
                self.run_and_watch(p)
            finally:
                p.kill()

    def run_and_watch(self, p):
        self.assertEqual(picture_in(p.pixels("WebBrowser1")), "blank")
        p.fill_valid_inputs("1")
        p.click("Command1")

        seen = {
            "address": [],
            "status": [],
            "votes": [],
            "clock": [],
            "picture": [],
            "progress": [],
        }

        def note(key, value):
            if not seen[key] or seen[key][-1] != value:
                seen[key].append(value)

        # Cycles start every 3 s; the fourth, at 9 s, shows the red contact message.
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            note("address", p.text("Label13"))
            status = p.text("Label15")
            pixels = p.pixels("Label15")
            colour = (
                "green"
                if share(pixels, is_green) > 0.002
                else "blue"
                if share(pixels, is_blue) > 0.002
                else "red"
                if share(pixels, is_red) > 0.002
                else "none"
            )
            note("status", (status, colour))
            note("votes", p.text("Label9"))
            note("clock", p.text("Label11"))
            note("picture", picture_in(p.pixels("WebBrowser1")))
            note("progress", p.progress())
            if seen["votes"][-1] == "2" and p.text("t4") == "1":
                p.type_into("t4", "2", select_all=True)
            if status.startswith("投票设置有误") and "ua/12.png" in seen["picture"]:
                break
            time.sleep(0.05)

        statuses = seen["status"]
        self.assertIn((LOADING, "green"), statuses)
        self.assertIn((CONNECTING, "blue"), statuses)
        red = [s for s in statuses if s[0].startswith("投票设置有误或软件不适用，请联系QQ:")]
        self.assertTrue(red, statuses)
        self.assertEqual(red[-1][1], "red")
        self.assertEqual(statuses[-1], red[-1], "nothing replaced the red message")

        addresses = [a for a in seen["address"] if a != "192.168.1.1"]
        self.assertGreaterEqual(len(addresses), 3, seen["address"])
        for address in addresses:
            self.assertRegex(address, ADDRESS)
            self.assertTrue(all(0 <= int(n) <= 255 for n in address.split(".")))
        self.assertEqual([v for v in seen["votes"] if v.isdigit()][:3], ["1", "2", "3"])
        clock = [c for c in seen["clock"] if CLOCK.match(c)]
        self.assertGreaterEqual(len(clock), 5, seen["clock"])
        seconds = [int(CLOCK.match(c).group(1)) for c in clock]
        self.assertEqual(seconds, sorted(seconds))
        self.assertIn("ua/22.png", seen["picture"])
        self.assertIn("ua/12.png", seen["picture"])
        self.assertIn(100, seen["progress"])
        self.assertTrue(any(0 < v < 100 for v in seen["progress"]), seen["progress"])

        # Stop: the cycle under way finishes, and no further one starts.
        p.click("Command2")
        wait_for(lambda: p.text("Label15") == PAUSED, 10, what="the pause text")
        self.assertFalse(p.enabled("Command2"))
        time.sleep(3.5)  # longer than the rest of a cycle and the gap after it
        settled = (p.text("Label13"), p.text("Label9"), p.text("Label11"))
        time.sleep(4)
        self.assertEqual((p.text("Label13"), p.text("Label9"), p.text("Label11")), settled)
        self.assertEqual(p.text("Label15"), PAUSED)
        self.assertGreater(share(p.pixels("Label15"), is_red), 0.002, "pause text keeps red")

        # Past three votes no cycle writes the status line: a new Start puts the red
        # contact line back at once, in red, for the whole new run.
        self.assertEqual(p.text("Label9"), "4")
        p.click("Command1")
        wait_for(lambda: p.text("Label15").startswith("投票设置有误"), 10, what="the red line")
        self.assertGreater(share(p.pixels("Label15"), is_red), 0.002, "the line is red")
        wait_for(lambda: p.text("Label9") == "5", 10, what="the next vote")
        self.assertTrue(p.text("Label15").startswith("投票设置有误"), p.text("Label15"))
        p.click("Command2")


if __name__ == "__main__":
    unittest.main(verbosity=2)
