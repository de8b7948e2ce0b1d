"""The installed program, started from the PATH on a virtual display: it shows its
window with the skin, and finds its pictures."""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import VOTE_GREEN, Display, Program, near, share, wait_for  # noqa: E402


def main(executable):
    with Display() as display:
        program = Program(display, executable, accessible=False)
        try:
            # Shown is not yet painted: a slow start (under qemu) paints a moment later.
            try:
                wait_for(
                    lambda: share(program.pixels("Command1"), lambda p: p[2] > p[0] + 60) > 0.3,
                    30,
                    what="Start in the skin's blue",
                )
            except AssertionError as error:
                raise AssertionError(f"{error}; the program wrote: {program.output()}") from error
            # At interval 2 the vote's picture stands from the bar's end (0.99 s) to the
            # first wait's (2 s): the loading picture does not cover it at once.
            program.fill_valid_inputs("2")
            program.click("Command1")
            # The vote's picture: the green of a confirmed vote.
            wait_for(
                lambda: share(program.pixels("WebBrowser1"), near(VOTE_GREEN)) > 0.01,
                30,
                what="the picture of a counted vote",
            )
            program.click("Command3")
            wait_for(lambda: program.process.poll() is not None, 10, what="the program to end")
            assert program.process.returncode == 0
            print("installed program: window skinned, pictures found, ended by Exit")
        finally:
            program.kill()
            time.sleep(0.1)


if __name__ == "__main__":
    main(sys.argv[1])
