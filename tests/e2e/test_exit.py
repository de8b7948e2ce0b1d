"""Exit in the middle of a paced wait, with a cycle nested inside it, ends the real
program at once, with status 0, writing nothing."""

import time
import unittest

from harness import Display, Program, wait_for


class ExitTest(unittest.TestCase):
    def test_exit_during_a_nested_wait(self):
        with Display() as display:
            program = Program(display)
            try:
                program.fill_valid_inputs("20")
                program.click("Command1")  # cycle 1, first wait of 20 s
                wait_for(lambda: program.text("Label9") == "1", 20, what="the first vote")
                program.click("Command1")  # a second cycle, nested in that wait
                wait_for(lambda: program.progress() < 100, 20, what="the nested cycle")
                self.assertIsNone(program.process.poll(), "the program ended too early")

                program.click("Command3")
                clicked = time.monotonic()
                wait_for(
                    lambda: program.process.poll() is not None,
                    10,
                    step=0.01,
                    what="the program to end",
                )
                took = time.monotonic() - clicked
                self.assertEqual(program.process.returncode, 0)
                self.assertLess(took, 1.0, f"the program took {took:.2f} s to end")
                self.assertEqual(program.output(), ["", ""])
                print(f"\nprogram ended {took:.3f} s after Exit", flush=True)
            finally:
                program.kill()


if __name__ == "__main__":
    unittest.main(verbosity=2)
