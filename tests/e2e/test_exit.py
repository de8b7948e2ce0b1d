"""Exit in the middle of a paced wait with a cycle nested inside it ends the real program
at once, with status 0, writing nothing."""

import sys
import time
import unittest

from harness import Display, Program, wait_for

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "zembrac"


class ExitTest(unittest.TestCase):
    def test_exit_during_a_nested_wait(self):
        with Display() as display:
            program = Program(display, EXECUTABLE)
            try:
                program.fill_valid_inputs("20")
                program.click("Command1")       # cycle 1, first wait of 20 s
                time.sleep(1.5)
                program.click("Command1")       # a second cycle nested in that wait
                time.sleep(1.5)
                self.assertIsNone(program.process.poll(), "the program ended too early")
                program.click("Command3")
                clicked = time.monotonic()
                status = wait_for(lambda: program.process.poll() is not None, 10,
                                  what="the program to end")
                took = time.monotonic() - clicked
                self.assertTrue(status)
                self.assertEqual(program.process.returncode, 0)
                self.assertLess(took, 3.0, f"the program took {took:.2f} s to end")
                out, err = program.process.communicate(timeout=10)
                self.assertEqual(out, b"")
                self.assertEqual(err, b"")
                print(f"program ended {took:.3f} s after Exit")
            finally:
                program.kill()


if __name__ == "__main__":
    unittest.main(verbosity=2)
